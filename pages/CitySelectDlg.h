// The modal location chooser: the named points of a map data list (the major
// cities, or a user's site file) as a list sorted by column, from which the
// user makes one location point 1 or point 2. It never moves the main
// window's points itself: the caller reads the choice from its members.
#pragma once

#include "mapdata/CityList.h"
#include "pages/CityListCtrl.h"

#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class MapList;
class wxButton;
class wxListEvent;
class wxStaticText;
class wxStdDialogButtonSizer;
class wxUpdateUIEvent;

class CitySelectDlg : public wxDialog
{
public:
    static const wxWindowID ID_LISTCTRL, ID_SETPOINT1, ID_SETPOINT2;

    CitySelectDlg(wxWindow* parent, const wxString& title);

    virtual void OnInitDialog(wxInitDialogEvent& event);
    virtual void OnOK(wxCommandEvent& event);

    // One row per listed location, in place of the rows before.
    void FillList();

    // Inputs, set before ShowModal.
    const MapList* sourceList = nullptr; // the caller's; none gives an empty list
    bool cityMode = true;       // names split into "City" and "Country"; else one "Location"
    bool singleSelect = true;   // the list always allows one selected row
    bool pointButtons = false;  // "Set Point 1" and "Set Point 2" instead of OK
    wxString listName;          // the list file's name, shown in the location-mode title

    // Results; index 0 is point 1, index 1 point 2.
    bool chosen[2] = {false, false};
    double lat[2] = {-999, -999};    // degrees north; -999: none
    double lon[2] = {-999, -999};    // degrees east; -999: none
    double alt[2] = {-9999, -9999};  // metres; -9999: none
    wxString name[2];                // the city part of the name, whole
    int selectedIndex = -1;          // position in `cities` last taken; -1: no row selected
    CityList cities;

    wxStaticText* heading = nullptr;
    CityListCtrl* listCtrl = nullptr;
    wxButton *setPoint1Button = nullptr, *setPoint2Button = nullptr;
    wxStdDialogButtonSizer* buttonSizer = nullptr;
    wxButton *okButton = nullptr, *cancelButton = nullptr;

private:
    void OnP1Button(wxCommandEvent& event);
    void OnP2Button(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnUpdateOK(wxUpdateUIEvent& event);
    void OnCharHook(wxKeyEvent& event);

    // A point button: records the selected location as that point (0 or 1)
    // and closes; without a selection the dialog stays open.
    void ChoosePoint(int point);
    // The item data (position in `cities`) of the first selected row; -1: none.
    long SelectedPosition() const;
    // selectedIndex from the first selected row.
    void TakeSelection();
    void RecordPoint(int point);

    // positions[i] is the record at position i of `cities`; a row shows the
    // record at its position, and a heading click sorts the positions.
    std::vector<const CityPoint*> positions;
    // The positions of the rows with the longest cities and countries.
    std::vector<long> longestRows;
    // The rank of each position's city (index 0) and country (index 1) by
    // name, made at the first click on that heading.
    std::vector<std::uint32_t> ranks[2];

    wxDECLARE_EVENT_TABLE();
};
