// Texts the calculation pages show beside their numbers. Numbers always use
// the point as decimal separator, whatever the user's locale.
#pragma once

#include <wx/string.h>

// Kilometres per statute mile and square kilometres per square mile.
constexpr double KmPerMile = 1.609344;
constexpr double SqKmPerSqMile = 2.589988;

// An azimuth or bearing in degrees as the fixed six-character "%6.1f" text
// (" 319.7", "-10.5"); values of 1000 and more simply take more room.
wxString AzimuthText(double degrees);

// A kilometre distance as "16,999.827" and the same distance in miles.
wxString KilometreText(double km);
wxString MileText(double km);

// A point group's label: the base label alone for an empty name, else
// "BASE (name)" with at most the first 22 characters of the name on one line,
// cut as a shown name is (ShownStart).
wxString PointGroupLabel(const wxString& base, const wxString& name);
