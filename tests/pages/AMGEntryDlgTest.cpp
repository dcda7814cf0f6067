// The grid coordinate entry dialog: both modes, the datums against PROJ, the
// refused entries with their messages, Esc and F1.
#include "pages/AMGEntryDlg.h"

#include "tests/support/ModalRun.h"
#include "tests/support/ParentFrame.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Each test gets a fresh dialog under a ParentFrame. The log is cleared after the dialog is built,
// so only messages from the test itself are seen.
class GridEntry : public testing::Test
{
protected:
    void SetUp() override
    {
        // Made with new and ended with Destroy in TearDown, as a wx top-level window is destroyed
        // through the toolkit and not deleted.
        parent = new ParentFrame;
        dialog = std::make_unique<AMGEntryDlg>(parent, wxID_ANY, "Enter AMG Coordinates");
        TestLog::Clear();
    }
    void TearDown() override
    {
        // Resetting first means the dialog is gone before its parent window is destroyed.
        dialog.reset();
        parent->Destroy();
    }

    // ChangeValue sends no text-change event, so nothing reacts to the entries until a button or
    // key is pressed.
    void Type(const wxString& zone, const wxString& easting, const wxString& northing)
    {
        dialog->zoneField->ChangeValue(zone);
        dialog->eastingField->ChangeValue(easting);
        dialog->northingField->ChangeValue(northing);
    }

    ParentFrame* parent = nullptr;
    std::unique_ptr<AMGEntryDlg> dialog;
};

// The Sydney grid position on each datum, converted to GDA94:
//   echo "334000 6250000" | cs2cs -d 10 EPSG:28356 EPSG:4283
//   echo "334000 6250000" | cs2cs -d 10 EPSG:20256 EPSG:4202 | awk '{print $1, $2, 0, 0}' | cct -d 10 EPSG:1278
//   echo "334000 6250000" | cs2cs -d 10 EPSG:20356 EPSG:4203 | awk '{print $1, $2, 0, 0}' | cct -d 10 EPSG:1279
// (PROJ 9.1.1; EPSG:1278 and 1279 are the three-parameter shifts AGD66 and
// AGD84 to GDA94, which the program applies in the abridged Molodensky form,
// within 3 mm of the exact translation.)
struct DatumCase
{
    // Given to SCOPED_TRACE, so a failing case names its datum.
    const char* datum;
    // Picks the radio button through DatumRadio and is compared with the dialog's datum after the
    // run.
    int code;
    double lat, lon;
    // A tolerance of 1e-9 degrees is about 0.1 mm of latitude, and 1e-7 is about 1 cm.
    double tolerance; // degrees
};
// The same grid entry (zone 56, easting 334000, northing 6250000) lands about 0.0017 degrees of
// latitude apart between MGA94 and the AMG datums. MGA94 stays first because other tests compare
// with DatumCases[0].
const DatumCase DatumCases[] = {
    {"MGA94", DatumMGA94, -33.8772910561, 151.2051372843, 1e-9},
    {"AMG66", DatumAMG66, -33.8755882147, 151.2063069976, 1e-7},
    {"AMG84", DatumAMG84, -33.8755830837, 151.2063172723, 1e-7},
};

// Any code other than the two AMG ones picks the MGA94 button.
wxRadioButton* DatumRadio(AMGEntryDlg& dialog, int code)
{
    return code == DatumAMG66 ? dialog.amg66Radio : code == DatumAMG84 ? dialog.amg84Radio
                                                                        : dialog.mga94Radio;
}

} // namespace

// Each case runs its own dialog, so one case's radio choice and results cannot carry into the
// next. Set Point 2 is clicked, so result 2 is expected, and OK must be hidden in point-button
// mode.
TEST_F(GridEntry, EachDatumGivesTheGda94PositionOfProj)
{
    for (const DatumCase& c : DatumCases)
    {
        SCOPED_TRACE(c.datum);
        AMGEntryDlg run(parent, wxID_ANY, "Enter AMG Coordinates");
        bool okShown = true;
        const int answer = RunModal(run, [&] {
            // Read inside the run, while the dialog is up, as the test checks the button as it is
            // shown to the user.
            okShown = run.okButton->IsShown();
            run.zoneField->ChangeValue("56");
            run.eastingField->ChangeValue("334000");
            run.northingField->ChangeValue("6250000");
            DatumRadio(run, c.code)->SetValue(true);
            ClickButton(run, AMGEntryDlg::ID_SETPOINT2);
        });
        EXPECT_EQ(answer, wxID_OK);
        EXPECT_FALSE(okShown);
        EXPECT_EQ(run.result, 2);
        EXPECT_EQ(run.datum, c.code);
        EXPECT_EQ(run.zone, 56);
        EXPECT_NEAR(run.lat, c.lat, c.tolerance);
        EXPECT_NEAR(run.lon, c.lon, c.tolerance);
    }
}

// With okMode left at its default, both set-point buttons are shown and enabled. OK is hidden and
// disabled, and Set Point 1 is the default button for Enter.
TEST_F(GridEntry, PointButtonModeOffersBothPointsAndHidesOk)
{
    bool shown[3] = {}, enabled[3] = {};
    bool point1IsDefault = false;
    const int answer = RunModal(*dialog, [&] {
        wxButton* buttons[3] = {dialog->setPoint1Button, dialog->setPoint2Button, dialog->okButton};
        for (int i = 0; i < 3; ++i)
        {
            shown[i] = buttons[i]->IsShown();
            enabled[i] = buttons[i]->IsEnabled();
        }
        point1IsDefault = dialog->GetDefaultItem() == dialog->setPoint1Button;
        Type("56", "334000", "6250000");
        ClickButton(*dialog, AMGEntryDlg::ID_SETPOINT1);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_TRUE(shown[0] && shown[1] && enabled[0] && enabled[1]);
    EXPECT_FALSE(shown[2] || enabled[2]);
    EXPECT_TRUE(point1IsDefault);
    EXPECT_EQ(dialog->result, 1);
    // Cancel is shown alongside the point buttons.
    EXPECT_TRUE(dialog->cancelButton->IsShown());
}

// Real key presses type into each field, then Enter. In both modes Enter sets point 1 on the MGA94
// datum the dialog opens with, so the first DatumCases position is expected.
TEST_F(GridEntry, EnterPressesSetPointOneOrOk)
{
    for (bool okMode : {false, true})
    {
        SCOPED_TRACE(okMode ? "OK mode" : "point-button mode");
        AMGEntryDlg run(parent, wxID_ANY, "Enter AMG Coordinates");
        run.okMode = okMode;
        const int answer = RunModal(run, [&] {
            RealInput::Activate(run);
            const std::pair<wxTextCtrl*, const char*> typed[] = {
                {run.zoneField, "56"}, {run.eastingField, "334000"}, {run.northingField, "6250000"}};
            for (const auto& [field, text] : typed)
            {
                RealInput::SelectField(*field);
                RealInput::Type(text);
            }
            RealInput::Key(WXK_RETURN);
            // Still open after the key: the safety timer ends the run.
        });
        EXPECT_EQ(answer, wxID_OK);
        EXPECT_EQ(run.result, 1);
        // The tolerance of DatumCases[0] applies because no other datum was selected.
        EXPECT_NEAR(run.lat, DatumCases[0].lat, DatumCases[0].tolerance);
        EXPECT_NEAR(run.lon, DatumCases[0].lon, DatumCases[0].tolerance);
    }
}

// OK mode hides both point buttons, makes OK the default, and OK sets point 1, giving result 1.
TEST_F(GridEntry, OkModeSetsPointOneWithOk)
{
    dialog->okMode = true;
    bool pointButtonsShown = true, okIsDefault = false;
    const int answer = RunModal(*dialog, [&] {
        pointButtonsShown = dialog->setPoint1Button->IsShown() || dialog->setPoint2Button->IsShown();
        okIsDefault = dialog->GetDefaultItem() == dialog->okButton;
        Type("56", "334000.0", "6250000.0"); // the point is the decimal separator in every locale
        ClickButton(*dialog, wxID_OK);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_FALSE(pointButtonsShown);
    EXPECT_TRUE(okIsDefault);
    EXPECT_EQ(dialog->result, 1);
    EXPECT_NEAR(dialog->lat, DatumCases[0].lat, 1e-9);
    EXPECT_NEAR(dialog->lon, DatumCases[0].lon, 1e-9);
}

// A datum left at AMG66 by earlier use is reset on showing. The MGA94 radio is selected, and datum
// reads MGA94 even though the run ends with Esc.
TEST_F(GridEntry, EveryOpeningSelectsMga94)
{
    dialog->datum = DatumAMG66;
    dialog->amg66Radio->SetValue(true);
    bool mgaSelected = false;
    RunModal(*dialog, [&] {
        mgaSelected = dialog->mga94Radio->GetValue();
        PressKey(*dialog, WXK_ESCAPE);
    });
    EXPECT_TRUE(mgaSelected);
    EXPECT_EQ(dialog->datum, DatumMGA94);
}

// Regression: a zone outside 1-60 or a negative easting or northing was
// converted into some far-away point and accepted.
TEST_F(GridEntry, RefusesCoordinatesOffTheGrid)
{
    // Zones 0, 61 and -56 fall outside 1-60; easting -1 and northing -0.5 are negative. Each case
    // is tried with OK and with Set Point 1, the button each mode uses.
    const struct
    {
        const char *zone, *easting, *northing;
    } cases[] = {
        {"0", "334000", "6250000"},  {"61", "334000", "6250000"}, {"-56", "334000", "6250000"},
        {"56", "-1", "6250000"},     {"56", "334000", "-0.5"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.easting << " " << c.northing);
        for (bool okMode : {false, true})
        {
            AMGEntryDlg run(parent, wxID_ANY, "Enter AMG Coordinates");
            run.okMode = okMode;
            TestLog::Clear();
            bool stillOpen = false;
            const int answer = RunModal(run, [&] {
                run.zoneField->ChangeValue(c.zone);
                run.eastingField->ChangeValue(c.easting);
                run.northingField->ChangeValue(c.northing);
                ClickButton(run, okMode ? wxID_OK : AMGEntryDlg::ID_SETPOINT1);
                // Lets any queued handling of the click finish before the dialog is checked as
                // still modal.
                wxTheApp->ProcessPendingEvents();
                stillOpen = run.IsModal();
                // Esc ends the run, so the answer is wxID_CANCEL and result stays 0.
                PressKey(run, WXK_ESCAPE);
            });
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(answer, wxID_CANCEL);
            EXPECT_EQ(run.result, 0);
            EXPECT_TRUE(TestLog::Contains("Invalid AMG Coordinates.", wxLOG_Message));
            EXPECT_EQ(run.zoneField->GetValue(), c.zone); // the entries stay as typed
        }
    }
}

// Regression: an empty or unreadable field left the dialog open without a word.
TEST_F(GridEntry, NamesTheFieldThatIsNotANumber)
{
    // Each case is refused by its field name: empty text, "nan", "1e999" (beyond the double range)
    // and a zone beyond the int range. None is reported as invalid coordinates, so readability is
    // checked before the grid range.
    const struct
    {
        const char *zone, *easting, *northing, *message;
    } cases[] = {
        {"", "334000", "6250000", "Please enter a number for the Zone."},
        {"56", "", "6250000", "Please enter a number for the Easting."},
        {"56", "334000", "", "Please enter a number for the Northing."},
        {"56", "nan", "6250000", "Please enter a number for the Easting."},
        {"56", "334000", "1e999", "Please enter a number for the Northing."},
        {"99999999999", "334000", "6250000", "Please enter a number for the Zone."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        AMGEntryDlg run(parent, wxID_ANY, "Enter AMG Coordinates");
        TestLog::Clear();
        bool stillOpen = false;
        const int answer = RunModal(run, [&] {
            run.zoneField->ChangeValue(c.zone);
            run.eastingField->ChangeValue(c.easting);
            run.northingField->ChangeValue(c.northing);
            // Set Point 2 is used here; the refusal does not depend on which point is set.
            ClickButton(run, AMGEntryDlg::ID_SETPOINT2);
            wxTheApp->ProcessPendingEvents();
            stillOpen = run.IsModal();
            PressKey(run, WXK_ESCAPE);
        });
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(answer, wxID_CANCEL);
        EXPECT_EQ(run.result, 0);
        EXPECT_TRUE(TestLog::Contains(c.message, wxLOG_Message));
        // The range message must not follow the number message for the same entry.
        EXPECT_FALSE(TestLog::Contains("Invalid AMG Coordinates."));
    }
}

// F1 reaches the parent as a wxID_HELP_CONTEXT command without closing the dialog. The later Esc
// cancels with result 0.
TEST_F(GridEntry, EscapeCancelsAndF1AsksTheParentForHelp)
{
    bool openAfterHelp = false;
    const int answer = RunModal(*dialog, [&] {
        Type("56", "334000", "6250000");
        PressKey(*dialog, WXK_F1);
        wxTheApp->ProcessPendingEvents();
        openAfterHelp = dialog->IsModal();
        PressKey(*dialog, WXK_ESCAPE);
    });
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(dialog->result, 0);
    // Exactly one command is recorded, so F1 is delivered once.
    EXPECT_EQ(parent->commands, std::vector<int>{wxID_HELP_CONTEXT});
}

// The zone field starts empty; only TransferDataToWindow fills it, with 0 on a new dialog.
TEST_F(GridEntry, HasTheProgramIconAndShowsZeroOnANewDialog)
{
    EXPECT_TRUE(dialog->GetIcon().IsOk());
    EXPECT_EQ(dialog->zoneField->GetValue(), "");
    dialog->TransferDataToWindow();
    EXPECT_EQ(dialog->zoneField->GetValue(), "0"); // a new dialog shows 0
}
