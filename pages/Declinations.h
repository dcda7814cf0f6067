// Magnetic declinations at the two ends of a line, from the built-in model.
#pragma once

struct Declinations
{
    double at1 = 0; // degrees, east positive, at point 1
    double at2 = 0; // degrees, east positive, at point 2 or the end point
};

// Loads the model once and evaluates it at both points, at altitude 0 km and
// the given decimal year.
Declinations DeclinationsAt(double lat1, double lon1, double lat2, double lon2, double year);
