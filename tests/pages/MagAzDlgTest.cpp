// The magnetic azimuth dialog: the positions in degrees, minutes and seconds,
// the variation and the azimuths it shows for a great circle and a rhumb
// line, its labels, Esc and F1.
#include "pages/MagAzDlg.h"

#include "geodesy/MagneticDeclination.h"
#include "tests/support/FindWindows.h"
#include "tests/support/ModalRun.h"
#include "tests/support/ParentFrame.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

namespace {

// The texts of the read-only fields of one point group, in creation order:
// degrees, minutes, seconds of latitude and longitude, then the variation,
// the true and the magnetic azimuth.
std::vector<wxString> FieldTexts(wxStaticBox* group)
{
    std::vector<wxString> texts;
    for (wxTextCtrl* field : All<wxTextCtrl>(group))
        texts.push_back(field->GetValue());
    return texts;
}

double Number(const wxString& text)
{
    // Spaces are stripped from both sides because the dialog pads numbers to seven characters, as
    // in " 60.143".
    const std::string s = text.Strip(wxString::both).ToStdString();
    double value = 0;
    // from_chars ignores the locale, so "." is read as the decimal point. The whole text must
    // parse, or the test fails, and then 0 is returned.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    EXPECT_TRUE(error == std::errc() && end == s.data() + s.size()) << s;
    return value;
}

class MagneticAzimuth : public testing::Test
{
protected:
    void SetUp() override
    {
        parent = new ParentFrame;
        dialog = std::make_unique<MagAzDlg>(parent, wxID_ANY, "Magnetic Azimuth");
    }
    void TearDown() override
    {
        // Deleting the dialog first takes it off the parent's list of children, so destroying the
        // parent afterwards does not delete it a second time.
        dialog.reset();
        parent->Destroy();
    }
    // Opens the dialog, keeps what it shows and closes it with OK.
    void Show()
    {
        RunModal(*dialog, [&] {
            // Both groups are read inside the modal run, while the dialog is still open.
            texts1 = FieldTexts(dialog->pointGroup1->GetStaticBox());
            texts2 = FieldTexts(dialog->pointGroup2->GetStaticBox());
            ClickButton(*dialog, wxID_OK);
        });
    }

    ParentFrame* parent = nullptr;
    std::unique_ptr<MagAzDlg> dialog;
    std::vector<wxString> texts1, texts2;
};

} // namespace

TEST_F(MagneticAzimuth, GreatCircleTextsAtBothEnds)
{
    // Sydney to London; the azimuths as the main window hands them on.
    dialog->lat1 = -33.73;
    dialog->lon1 = 151.25;
    dialog->lat2 = 51.5;
    dialog->lon2 = -0.45;
    dialog->forwardAzimuth = 319.664;
    dialog->reverseAzimuth = 60.143;
    dialog->name1 = "Sydney";
    Show();

    ASSERT_EQ(texts1.size(), 9u);
    ASSERT_EQ(texts2.size(), 9u);
    // -33.73 becomes 33 43 48, because 0.73 degrees is 43.8 minutes and 0.8 minutes is 48 seconds.
    // -0.45 becomes 0 27 0. The signs are left out of the fields and shown by the hemisphere
    // labels.
    const std::vector<wxString> position1 = {"33", "43", "48", "151", "15", "0"};
    const std::vector<wxString> position2 = {"51", "30", "0", "0", "27", "0"};
    EXPECT_EQ(std::vector<wxString>(texts1.begin(), texts1.begin() + 6), position1);
    EXPECT_EQ(std::vector<wxString>(texts2.begin(), texts2.begin() + 6), position2);
    EXPECT_EQ(dialog->latHemisphereLabel1->GetLabel(), "South");
    EXPECT_EQ(dialog->lonHemisphereLabel1->GetLabel(), "East");
    EXPECT_EQ(dialog->latHemisphereLabel2->GetLabel(), "North");
    EXPECT_EQ(dialog->lonHemisphereLabel2->GetLabel(), "West");

    EXPECT_EQ(texts1[7], "319.664");
    // Azimuths are shown with three decimals in a width of seven, so 60.143 gets a leading space.
    EXPECT_EQ(texts2[7], " 60.143");
    // The declinations are the model's at the points in the model year;
    // Sydney lies about 13 degrees east, London within a degree of zero.
    double declination = 0;
    const double year = CMagneticDeclination::CurrentYear();
    // The same model call and year are used, so the dialog's value has to match exactly, not just
    // nearly.
    CMagneticDeclination::E0000(1, nullptr, 0, -33.73, 151.25, year, &declination, nullptr,
                                nullptr, nullptr);
    EXPECT_EQ(dialog->declination1, declination);
    EXPECT_GT(declination, 12);
    EXPECT_LT(declination, 14);
    EXPECT_LT(std::abs(dialog->declination2), 1.5);
    const struct
    {
        // These are references into texts1 and texts2, which stay valid because neither vector
        // changes after this.
        const wxString& variation;
        const wxString& magnetic;
        double trueAzimuth, declination;
    } ends[] = {{texts1[6], texts1[8], 319.664, dialog->declination1},
                {texts2[6], texts2[8], 60.143, dialog->declination2}};
    for (const auto& end : ends)
    {
        EXPECT_EQ(end.variation.length(), 7u);
        // The tolerance 0.0005 is half a unit of the third decimal shown; the magnetic azimuth is
        // the true azimuth less the declination.
        EXPECT_NEAR(Number(end.variation), end.declination, 0.0005);
        EXPECT_NEAR(Number(end.magnetic), end.trueAzimuth - end.declination, 0.0005);
    }
    EXPECT_EQ(dialog->modelText, "Based on Magnetic Model: WMM-2020,  Epoch: 2025");
    EXPECT_EQ(dialog->modelLabel->GetLabel(), dialog->modelText);
    EXPECT_EQ(dialog->pointGroup1->GetStaticBox()->GetLabel(), "POINT 1: (Sydney)");
    // name2 was never set, so the second label has no parentheses.
    EXPECT_EQ(dialog->pointGroup2->GetStaticBox()->GetLabel(), "POINT 2:");
    EXPECT_EQ(dialog->GetTitle(), "Magnetic Azimuth");
}

TEST_F(MagneticAzimuth, RhumbLineBearingsMarkTheTitle)
{
    dialog->lat1 = -33.73;
    dialog->lon1 = 151.25;
    dialog->lat2 = 51.5;
    dialog->lon2 = -0.45;
    dialog->forwardAzimuth = 290.5;
    dialog->reverseAzimuth = 110.5;
    dialog->rhumbLine = true;
    Show();
    EXPECT_EQ(dialog->GetTitle(), "Magnetic Azimuth - Rhumb Line Bearing");
    EXPECT_EQ(texts1[7], "290.500");
    EXPECT_EQ(texts2[7], "110.500");
    EXPECT_NEAR(Number(texts1[8]), 290.5 - dialog->declination1, 0.0005);
}

TEST_F(MagneticAzimuth, MagneticValuesAreWrappedIntoTheCircle)
{
    // Point 1 near Sydney (east variation), point 2 where the variation is
    // west (the central United States).
    dialog->lat1 = -33.73;
    dialog->lon1 = 151.25;
    dialog->lat2 = 45;
    dialog->lon2 = -70;
    dialog->forwardAzimuth = 1;
    dialog->reverseAzimuth = 359;
    Show();
    // The ASSERTs stop the test unless the two variations have the signs that the wrapping cases
    // depend on.
    ASSERT_GT(dialog->declination1, 1);
    ASSERT_LT(dialog->declination2, 0);
    // 1 - east variation and 359 - west variation both leave [0, 360) unwrapped.
    EXPECT_NEAR(Number(texts1[8]), 361 - dialog->declination1, 5e-4);
    EXPECT_NEAR(Number(texts2[8]), -1 - dialog->declination2, 5e-4);
}

TEST_F(MagneticAzimuth, SecondsThatRoundToSixtyCarry)
{
    // Just under 11 degrees is 10 59 59.99996. The seconds round to 60, which has to carry into
    // the minutes and then into the degrees to give 11 0 0.
    dialog->lat1 = 11 - 1e-8;
    dialog->lon1 = -(7 + 30.0 / 60 + 7.5 / 3600);
    Show();
    // Whole seconds show no decimals, while 7.5 keeps its one decimal.
    const std::vector<wxString> position = {"11", "0", "0", "7", "30", "7.5"};
    EXPECT_EQ(std::vector<wxString>(texts1.begin(), texts1.begin() + 6), position);
    EXPECT_EQ(dialog->lonHemisphereLabel1->GetLabel(), "West");
}

TEST_F(MagneticAzimuth, LongNamesAreCutTo22Characters)
{
    dialog->name1 = "Llanfairpwllgwyngyll railway station";
    dialog->name2 = "Sydney";
    Show();
    // The 22 characters kept are the 20-letter word, a space and r.
    EXPECT_EQ(dialog->pointGroup1->GetStaticBox()->GetLabel(), "POINT 1: (Llanfairpwllgwyngyll r)");
    EXPECT_EQ(dialog->pointGroup2->GetStaticBox()->GetLabel(), "POINT 2: (Sydney)");
}

TEST_F(MagneticAzimuth, AnAmpersandInANameIsShown)
{
    dialog->name1 = "Opera House & Harbour";
    dialog->name2 = "A&B";
    Show();
    // GetLabelText drops mnemonic markers, so the ampersand survives it only if the dialog doubled
    // it in the label.
    EXPECT_EQ(dialog->pointGroup1->GetStaticBox()->GetLabelText(), "POINT 1: (Opera House & Harbour)");
    EXPECT_EQ(dialog->pointGroup2->GetStaticBox()->GetLabelText(), "POINT 2: (A&B)");
}

TEST_F(MagneticAzimuth, EscapeClosesAndF1AsksTheParentForHelp)
{
    bool openAfterHelp = false;
    const int answer = RunModal(*dialog, [&] {
        PressKey(*dialog, WXK_F1);
        // This delivers the events queued by the key press before the test checks that the dialog
        // is still modal.
        wxTheApp->ProcessPendingEvents();
        openAfterHelp = dialog->IsModal();
        PressKey(*dialog, WXK_ESCAPE);
    });
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(answer, wxID_CANCEL);
    // F1 sends exactly one wxID_HELP_CONTEXT command to the parent and leaves the dialog open.
    EXPECT_EQ(parent->commands, std::vector<int>{wxID_HELP_CONTEXT});
}

TEST_F(MagneticAzimuth, FieldsAreReadOnlyAndTheIconIsSet)
{
    // The dialog is checked without being shown: all 18 fields, nine per group, exist from
    // construction and none can be edited.
    const std::vector<wxTextCtrl*> fields = All<wxTextCtrl>(dialog.get());
    EXPECT_EQ(fields.size(), 18u);
    for (wxTextCtrl* field : fields)
        EXPECT_FALSE(field->IsEditable());
    EXPECT_TRUE(dialog->GetIcon().IsOk());
}
