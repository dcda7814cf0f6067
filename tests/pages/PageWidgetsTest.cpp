// The four calculation pages as widgets, each in a notebook of a small frame
// of the tests' own that records the commands the page queues.
#include "pages/CompactField.h"
#include "pages/CoveragePanel.h"
#include "pages/DirectPanel.h"
#include "pages/InversePanel.h"
#include "pages/RhumbPanel.h"
#include "tests/pages/PrintWxString.h"
#include "tests/support/FindWindows.h"
#include "tests/support/RealInput.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The id every page is built with; the build test expects both the page's window id and its
// commandId to equal it, and each command the frame records must carry it.
constexpr int PageId = 7001;

// What a test needs to know of one page class.
struct PageKind
{
    // The page's wx class name; Open uses it as the notebook tab text, and the build test compares
    // it with the name GetClassInfo reports.
    const char* name;
    // Builds the page as a child of the given window with PageId; Open passes the frame's
    // notebook.
    std::function<CalculationPage*(wxWindow*)> make;
    // Inclusive id bounds of the page's radio buttons; the build test needs lastRadioId -
    // firstRadioId + 1 to equal the button count, four per point.
    wxWindowID firstRadioId, lastRadioId;
    // Compared with Groups(page) index by index; the names test appends a bracketed name to the
    // first `points` of these titles.
    std::vector<const char*> groupTitles; // in keyboard order
    // Also sets the radio button count (4 × points) and which group the show-event test reads
    // results from: index 2 for two points, else 1.
    int points;           // point groups with D/M/S fields
    // Counted by IsEditable; also the number of 'i' marks the Tab test expects before any 'r'.
    // InversePanel's 12 are its two points' six D/M/S fields each.
    int editableFields;   // D/M/S fields and typed inputs
    // Fields that show results only; the Tab test expects the keyboard to reach all of them after
    // every editable field.
    int readOnlyFields;
    // lat (coordinate 0) or lon (1) of point 1 or 2, in decimal degrees
    std::function<double(CalculationPage*, int point, int coordinate)> coordinate;
    // Writes the name of point 1 or 2 into the page's name1 or name2; pages with one point ignore
    // the point argument.
    std::function<void(CalculationPage*, int point, const wxString&)> setName;
};

// A dynamic_cast, so a page of another class gives nullptr; the width test relies on this to pick
// out the coverage and direct pages.
template <class Page>
Page* As(CalculationPage* page) { return dynamic_cast<Page*>(page); }

// The order is used by index: 0 inverse, 1 direct, 2 rhumb, 3 coverage, as
// ShowDefaultPointsAndResults and the DMS tests pick kinds by number.
const std::vector<PageKind>& Kinds()
{
    // Built on the first call and returned by reference on every later one.
    static const std::vector<PageKind> kinds = {
        {"InversePanel", [](wxWindow* parent) { return new InversePanel(parent, PageId); },
         InversePanel::ID_NORTH1, InversePanel::ID_WEST2, {"POINT 1:", "POINT 2:", "RESULT:"}, 2, 12, 6,
         [](CalculationPage* p, int point, int c) {
             // Cast to the concrete class, because lat1, lon1, lat2 and lon2 are members of each
             // page class, not of CalculationPage.
             auto* page = As<InversePanel>(p);
             // Point 1 picks lat1/lon1 and any other value picks point 2; coordinate 0 is latitude
             // and any other is longitude.
             return point == 1 ? (c == 0 ? page->lat1 : page->lon1) : (c == 0 ? page->lat2 : page->lon2);
         },
         [](CalculationPage* p, int point, const wxString& name) {
             (point == 1 ? As<InversePanel>(p)->name1 : As<InversePanel>(p)->name2) = name;
         }},
        {"DirectPanel", [](wxWindow* parent) { return new DirectPanel(parent, PageId); },
         DirectPanel::ID_NORTH1, DirectPanel::ID_WEST1, {"POINT 1:", "DIRECTION & DISTANCE:", "RESULT:"}, 1, 8, 10,
         [](CalculationPage* p, int, int c) { return c == 0 ? As<DirectPanel>(p)->lat1 : As<DirectPanel>(p)->lon1; },
         [](CalculationPage* p, int, const wxString& name) { As<DirectPanel>(p)->name1 = name; }},
        {"RhumbPanel", [](wxWindow* parent) { return new RhumbPanel(parent, PageId); },
         RhumbPanel::ID_NORTH1, RhumbPanel::ID_WEST2, {"POINT 1:", "POINT 2:", "RESULT:"}, 2, 12, 6,
         [](CalculationPage* p, int point, int c) {
             // Same selection as for InversePanel, on RhumbPanel's members.
             auto* page = As<RhumbPanel>(p);
             return point == 1 ? (c == 0 ? page->lat1 : page->lon1) : (c == 0 ? page->lat2 : page->lon2);
         },
         [](CalculationPage* p, int point, const wxString& name) {
             (point == 1 ? As<RhumbPanel>(p)->name1 : As<RhumbPanel>(p)->name2) = name;
         }},
        {"CoveragePanel", [](wxWindow* parent) { return new CoveragePanel(parent, PageId); },
         CoveragePanel::ID_NORTH1, CoveragePanel::ID_WEST1,
         {"CIRCLE CENTRE:", "CIRCLE RADIUS:", "COVERAGE AREA (spherical earth):"}, 1, 7, 3,
         [](CalculationPage* p, int, int c) {
             // One point only, so the point argument is ignored and coordinate 0 gives lat1,
             // anything else lon1.
             return c == 0 ? As<CoveragePanel>(p)->lat1 : As<CoveragePanel>(p)->lon1;
         },
         [](CalculationPage* p, int, const wxString& name) { As<CoveragePanel>(p)->name1 = name; }},
    };
    return kinds;
}

// The tests index the result as the page's groups in the order of groupTitles, point groups first.
std::vector<wxStaticBox*> Groups(wxWindow* page) { return All<wxStaticBox>(page); }
// For a point group the tests expect six fields: latitude degrees, minutes, seconds, then
// longitude degrees, minutes, seconds.
std::vector<wxTextCtrl*> Fields(wxWindow* group) { return All<wxTextCtrl>(group); }

// The page command goes to the notebook and travels up to this frame.
class PageFrame : public wxFrame
{
public:
    // A top-level frame with no parent; each call to Open makes a new one.
    PageFrame() : wxFrame(nullptr, wxID_ANY, "pages")
    {
        // Pages are added as notebook pages, so any command they send reaches the frame's handlers
        // below after passing through the notebook.
        notebook = new wxNotebook(this, wxID_ANY);
        // Measures the width an entry of the pages' style needs for a text. It
        // stays hidden: once shown, a centred entry counts its centring
        // offsets as padding.
        probe = new CompactField(this, 0, wxDefaultValidator);
        probe->Hide();
        // The sizer lets the notebook fill the frame, so Fit in Open sizes the frame to the page.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(notebook, 1, wxEXPAND);
        SetSizer(sizer);
        // Appends the id of each menu event reaching the frame; tests compare the whole vector
        // with {PageId}, so a second or a lost command fails them.
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
        // Counts child-focus events reaching the frame; the focus test expects exactly one, which
        // shows the page let the event travel on.
        Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
            ++childFocusEvents;
            // Skip lets the toolkit's own focus handling still run.
            event.Skip();
        });
    }

    wxNotebook* notebook = nullptr;
    wxTextCtrl* probe = nullptr;
    std::vector<int> commands;
    int childFocusEvents = 0;
};

class PageWidgets : public testing::Test
{
protected:
    // Destroys the last frame a test opened, then flushes pending events so nothing a page queued
    // is left for the next test.
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // Builds a fresh frame and page for each call; several tests call it once per kind or per
    // radio button so no state carries over.
    CalculationPage* Open(const PageKind& kind)
    {
        if (frame)
            frame->Destroy();
        frame = new PageFrame;
        CalculationPage* page = kind.make(frame->notebook);
        frame->notebook->AddPage(page, kind.name, true);
        frame->Fit();
        frame->Show();
        // Yield lets the show and layout events of the new frame run, and Settle then runs any
        // command they queued.
        wxYield();
        Settle();
        // Cleared so a test sees only the commands and focus events its own steps cause.
        frame->commands.clear();
        frame->childFocusEvents = 0;
        return page;
    }

    // Runs the commands the page queued.
    static void Settle() { wxTheApp->ProcessPendingEvents(); }

    PageFrame* frame = nullptr;
};

} // namespace

// Checks the widget structure of each page kind against the counts in Kinds.
TEST_F(PageWidgets, BuildGroupsFieldsValidatorsAndRadioIds)
{
    for (const PageKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        CalculationPage* page = Open(kind);
        // Needs the page class to carry wx's RTTI with its own class name.
        EXPECT_EQ(page->GetClassInfo()->GetClassName(), wxString(kind.name));
        EXPECT_TRUE(page->IsKindOf(wxCLASSINFO(wxPanel)));
        EXPECT_EQ(page->commandId, PageId);
        EXPECT_EQ(page->GetId(), PageId);
        // Pages start on the WGS84 ellipsoid.
        EXPECT_TRUE(page->ellipsoid);

        const std::vector<wxStaticBox*> groups = Groups(page);
        ASSERT_EQ(groups.size(), 3u);
        for (size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i]->GetLabelText(), kind.groupTitles[i]);
            EXPECT_EQ(groups[i]->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        }
        // The page's first child must be a bold static text heading.
        auto* heading = dynamic_cast<wxStaticText*>(page->GetChildren().GetFirst()->GetData());
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);

        int editable = 0, readOnly = 0;
        for (wxTextCtrl* field : Fields(page)) {
            // Every text field, read-only ones too, has a validator.
            ASSERT_NE(field->GetValidator(), nullptr);
            (field->IsEditable() ? editable : readOnly)++;
        }
        EXPECT_EQ(editable, kind.editableFields);
        EXPECT_EQ(readOnly, kind.readOnlyFields);

        // D/M/S fields: degrees 0-90 and 0-360, minutes and seconds 0-60, no minus sign
        const double maxima[] = {90, 60, 60, 360, 60, 60};
        // For each point group: degrees up to 90 (lat) and 360 (lon), minutes and seconds up to
        // 60, minimum 0, so the sign comes from the radio buttons.
        for (int point = 0; point < kind.points; ++point) {
            const std::vector<wxTextCtrl*> dms = Fields(groups[point]);
            ASSERT_EQ(dms.size(), 6u);
            for (int i = 0; i < 6; ++i) {
                auto* validator = dynamic_cast<wxFloatingPointValidator<double>*>(dms[i]->GetValidator());
                ASSERT_NE(validator, nullptr);
                EXPECT_EQ(validator->GetMin(), 0);
                EXPECT_EQ(validator->GetMax(), maxima[i]);
            }
        }

        // one id range of the class's own, exactly covering its buttons, N S E W per point
        const std::vector<wxRadioButton*> radios = All<wxRadioButton>(page);
        // Four buttons, N S E W, per point.
        ASSERT_EQ(int(radios.size()), 4 * kind.points);
        EXPECT_EQ(kind.lastRadioId - kind.firstRadioId + 1, int(radios.size()));
        const char* labels[] = {"N", "S", "E", "W"};
        // Labels repeat every four buttons, so button i belongs to point i / 4 + 1.
        for (size_t i = 0; i < radios.size(); ++i) {
            EXPECT_GE(radios[i]->GetId(), kind.firstRadioId);
            EXPECT_LE(radios[i]->GetId(), kind.lastRadioId);
            EXPECT_EQ(radios[i]->GetLabel(), labels[i % 4]);
        }
    }
    // each class has its own ids
    EXPECT_NE(InversePanel::ID_NORTH1, RhumbPanel::ID_NORTH1);
    // North and south of point 1 are adjacent ids.
    EXPECT_EQ(InversePanel::ID_SOUTH1, InversePanel::ID_NORTH1 + 1);
    // East of point 1 is four past north, not two as the button order N S E W would give, so only
    // the range check above ties ids to buttons.
    EXPECT_EQ(InversePanel::ID_EAST1, InversePanel::ID_NORTH1 + 4);
}

TEST_F(PageWidgets, ShowDefaultPointsAndResults)
{
    // fields of group `group`, in keyboard order, with their expected texts
    struct Shown {
        // `group` indexes Groups(page), `field` indexes Fields of that group.
        size_t group, field;
        const char* text;
    };
    const struct {
        size_t kind;
        bool ellipsoid;
        std::vector<Shown> shown;
    } cases[] = {
        // WGS84: GeodSolve -i <<< "-33.73 151.25 51.5 -0.45": -40.2967 -120.3274 16999826.568
        {0, true, {{0, 0, "33"}, {0, 1, "43"}, {0, 2, "48"}, {0, 3, "151"}, {0, 4, "15"}, {0, 5, "0"},
                   {1, 0, "51"}, {1, 1, "30"}, {1, 2, "0"}, {1, 3, "0"}, {1, 4, "27"}, {1, 5, "0"},
                   {2, 0, " 319.7"}, {2, 2, "  59.7"}, {2, 4, "16,999.827"}, {2, 5, "10,563.203"}}},
        // GeodSolve -i -e 6371000 0 <<< "-33.73 151.25 51.5 -0.45": 17004459.637 m
        {0, false, {{2, 4, "17,004.460"}}},
        // GeodSolve -e 6371000 0 -: <<< "-33.73 151.25 0 2000000": 15:44:36.844S 151:15:00E
        {1, false, {{2, 0, "15"}, {2, 1, "44"}, {2, 2, "36.844"}, {2, 3, "151"}, {2, 4, "15"}, {2, 5, "0"},
                    {1, 0, "0"}, {1, 1, "2000"}, {1, 3, " 180.0"}, {1, 5, "1,242.742"}}},
        // RhumbSolve -i <<< "-33.73 151.25 51.5 -0.45": -57.7727 17704486.176 m
        {2, true, {{2, 0, " 302.2"}, {2, 2, " 122.2"}, {2, 4, "17,704.486"}}},
        {3, true, {{0, 0, "33"}, {2, 0, "12,463,510.51"}, {2, 1, "4,812,188.52"},
                   {1, 0, "2000"}, {1, 1, "1,242.742"}}},
    };
    for (const auto& c : cases) {
        // Kind 0 is InversePanel, 1 DirectPanel, 2 RhumbPanel, 3 CoveragePanel.
        const PageKind& kind = Kinds()[c.kind];
        SCOPED_TRACE(testing::Message() << kind.name << (c.ellipsoid ? " WGS84" : " sphere"));
        CalculationPage* page = Open(kind);
        // Set before PageShown, which fills the fields and calculates with it.
        page->ellipsoid = c.ellipsoid;
        page->PageShown();
        const std::vector<wxStaticBox*> groups = Groups(page);
        for (const Shown& s : c.shown)
            EXPECT_EQ(Fields(groups[s.group])[s.field]->GetValue(), s.text) << s.group << "/" << s.field;
        const std::vector<wxRadioButton*> radios = All<wxRadioButton>(page);
        // Point 1 defaults to -33.73, 151.25, so S (index 1) and E (index 2) are set; point 2,
        // 51.5 and -0.45, sets N (4) and W (7).
        EXPECT_TRUE(radios[1]->GetValue()); // S
        EXPECT_TRUE(radios[2]->GetValue()); // E
        if (kind.points == 2) {
            EXPECT_TRUE(radios[4]->GetValue()); // N
            EXPECT_TRUE(radios[7]->GetValue()); // W
        }
    }
    // the end point's hemispheres are labels
    CalculationPage* page = Open(Kinds()[1]);
    page->PageShown();
    EXPECT_EQ(As<DirectPanel>(page)->endLatHemisphereLabel->GetLabel(), "South");
    EXPECT_EQ(As<DirectPanel>(page)->endLonHemisphereLabel->GetLabel(), "East");
}

TEST_F(PageWidgets, DecimalToDMSCarriesAndPicksHemispheres)
{
    const struct {
        double value;
        const char *deg, *min, *sec;
        bool positive;
    } cases[] = {
        {-33.73, "33", "43", "48", false},
        {10.99999999, "11", "0", "0", true}, // 60.000 seconds carry twice
        {-0.0, "0", "0", "0", true},         // -0 counts as north
        {51.5, "51", "30", "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A fresh page per case, so flags left by one value cannot mask the next.
        auto* page = As<InversePanel>(Open(Kinds()[0]));
        // 10.99999999 gives 10° and 59.9999994', that is 59' 59.999964"; rounded to 60.000" it
        // carries into 60' and then into 11° 0' 0".
        page->lat1 = c.value;
        page->DecimalToDMS();
        const std::vector<wxTextCtrl*> fields = Fields(Groups(page)[0]);
        EXPECT_EQ(fields[0]->GetValue(), c.deg);
        EXPECT_EQ(fields[1]->GetValue(), c.min);
        EXPECT_EQ(fields[2]->GetValue(), c.sec);
        // The hemisphere flag and both radio buttons must agree; -0.0 sets north.
        EXPECT_EQ(page->north1, c.positive);
        EXPECT_EQ(page->northRadio1->GetValue(), c.positive);
        EXPECT_EQ(page->southRadio1->GetValue(), !c.positive);
    }
}

TEST_F(PageWidgets, DecimalDegreesTypedAreRewrittenAsDMS)
{
    for (const PageKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        CalculationPage* page = Open(kind);
        // Fills the fields and hemisphere flags from the default point, south and east.
        page->DecimalToDMS();
        const std::vector<wxTextCtrl*> fields = Fields(Groups(page)[0]);
        fields[0]->ChangeValue("45.5");
        fields[1]->ChangeValue("10");
        fields[2]->ChangeValue("5");
        page->Calculate();
        // A fractional degrees value wins over the minutes and seconds typed beside it: 45.5 with
        // 10' 5" gives 45.5 south.
        EXPECT_DOUBLE_EQ(kind.coordinate(page, 1, 0), -45.5); // S from the default point
        // After Calculate the fields show 45.5 as 45° 30' 0".
        EXPECT_EQ(fields[0]->GetValue(), "45");
        EXPECT_EQ(fields[1]->GetValue(), "30");
        EXPECT_EQ(fields[2]->GetValue(), "0");
    }
}

TEST_F(PageWidgets, HemisphereButtonSetsItsFlagAndQueuesOneCommand)
{
    for (const PageKind& kind : Kinds()) {
        // Used only to count the buttons; each button below gets a page of its own.
        const std::vector<wxRadioButton*> radios = All<wxRadioButton>(Open(kind));
        for (size_t i = 0; i < radios.size(); ++i) {
            SCOPED_TRACE(testing::Message() << kind.name << " button " << i);
            CalculationPage* page = Open(kind);
            page->DecimalToDMS(); // point 1 S E, point 2 N W
            wxRadioButton* radio = All<wxRadioButton>(page)[i];
            // Sets the button directly; the click event is then sent by hand so the page's handler
            // runs.
            radio->SetValue(true);
            wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
            click.SetEventObject(radio);
            // An int of 1 marks the button as checked in the event.
            click.SetInt(1);
            radio->GetEventHandler()->ProcessEvent(click);
            // The handler queues its command rather than sending it, so nothing arrives until
            // Settle.
            EXPECT_TRUE(frame->commands.empty()); // queued, not sent
            Settle();
            EXPECT_EQ(frame->commands, std::vector<int>{PageId});

            // the flag is already set: the calculation takes the button's hemisphere
            page->Calculate();
            // Buttons run N S E W per point: i = 7 is point 2, coordinate (7 % 4) / 2 = 1,
            // longitude, and odd, so W and negative.
            const int point = int(i) / 4 + 1, coordinate = (i % 4) / 2;
            const bool positive = i % 2 == 0;
            EXPECT_EQ(kind.coordinate(page, point, coordinate) > 0, positive);
        }
    }
}

TEST_F(PageWidgets, FocusChangeQueuesOneCommandAndPassesTheEventOn)
{
    for (const PageKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        CalculationPage* page = Open(kind);
        // The fourth field of the page; the test needs only some field to be the focus event's
        // window.
        wxTextCtrl* field = Fields(page)[3];
        wxChildFocusEvent focus(field);
        field->GetEventHandler()->ProcessEvent(focus);
        EXPECT_TRUE(frame->commands.empty());
        Settle();
        EXPECT_EQ(frame->commands, std::vector<int>{PageId});
        // One event reached the frame, so the page's handler passed it on.
        EXPECT_EQ(frame->childFocusEvents, 1);
    }
}

TEST_F(PageWidgets, RealFocusChangeQueuesOneCommand)
{
    for (const PageKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        CalculationPage* page = Open(kind);
        const std::vector<wxTextCtrl*> fields = Fields(page);
        // The first focus change and its command are flushed and cleared so only the move to field
        // 4 is counted.
        fields[0]->SetFocus();
        // Several yields give the toolkit time to deliver the real focus events.
        for (int i = 0; i < 10; ++i)
            wxYield();
        Settle();
        frame->commands.clear();
        fields[4]->SetFocus();
        for (int i = 0; i < 10; ++i)
            wxYield();
        Settle();
        EXPECT_EQ(frame->commands, std::vector<int>{PageId});
    }
}

TEST_F(PageWidgets, TabReachesEveryInputBeforeAnyResult)
{
    for (const PageKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        CalculationPage* page = Open(kind);
        const std::vector<wxTextCtrl*> fields = Fields(page);
        // The frame must be active for real key presses to reach it.
        RealInput::Activate(*frame);
        RealInput::SelectField(*fields[0]);
        // Real Tab presses, once round the page: the fields in the order the keyboard reaches them.
        std::vector<wxTextCtrl*> reached{fields[0]};
        // Sixty presses bound the loop if focus never comes back to the first field.
        for (int press = 0; press < 60; ++press) {
            RealInput::Key(WXK_TAB);
            // Focus on a radio button or other control gives nullptr and is skipped.
            auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
            if (field == fields[0])
                break;
            // A field reached again on consecutive presses is recorded once.
            if (field && field != reached.back())
                reached.push_back(field);
        }
        std::string order;
        for (wxTextCtrl* field : reached)
            order += field->IsEditable() ? 'i' : 'r';
        // For InversePanel, twelve 'i' then six 'r'.
        EXPECT_EQ(order, std::string(kind.editableFields, 'i') + std::string(kind.readOnlyFields, 'r'));
    }
}

TEST_F(PageWidgets, LatitudeBeyondNinetyIsClampedAndTheFieldsKeepWhatWasTyped)
{
    for (const PageKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        CalculationPage* page = Open(kind);
        page->DecimalToDMS();
        const std::vector<wxTextCtrl*> fields = Fields(Groups(page)[0]);
        fields[0]->ChangeValue("90");
        fields[1]->ChangeValue("30");
        fields[2]->ChangeValue("0");
        page->Calculate();
        // 90° 30' south is held at the pole, -90, in the coordinate.
        EXPECT_EQ(kind.coordinate(page, 1, 0), -90.0);
        // The fields keep the typed 90 and 30 rather than showing the held value.
        EXPECT_EQ(fields[0]->GetValue(), "90");
        EXPECT_EQ(fields[1]->GetValue(), "30");
    }
}

// Fault pinned: the toolkit's transfer stopped at the first field it could not
// take, so every later field kept its old value and the edits were lost.
TEST_F(PageWidgets, UnreadableFieldKeepsItsValueAndOtherEditsAreTaken)
{
    // An empty degrees field and 95, beyond the validator's 90, are both unreadable.
    for (const char* unreadable : {"", "95"}) {
        for (const PageKind& kind : Kinds()) {
            SCOPED_TRACE(testing::Message() << kind.name << " degrees field \"" << unreadable << "\"");
            CalculationPage* page = Open(kind);
            page->DecimalToDMS(); // 33 43 48 S, 151 15 0 E
            const std::vector<wxStaticBox*> groups = Groups(page);
            const std::vector<wxTextCtrl*> fields = Fields(groups[0]);
            fields[0]->ChangeValue(unreadable);
            fields[1]->ChangeValue("20");
            fields[2]->ChangeValue("30");
            fields[3]->ChangeValue("100");
            if (kind.points == 2)
                Fields(groups[1])[3]->ChangeValue("10");
            // False because one field was not taken, yet the later fields' edits still are.
            EXPECT_FALSE(page->TransferDataFromWindow()); // not every field was taken
            page->Calculate();
            // The old 33° stays and the new 20' 30" join it, south from the default: -(33 + 0.3333
            // + 0.00833) = -33.341666….
            EXPECT_DOUBLE_EQ(kind.coordinate(page, 1, 0), -(33 + 20 / 60.0 + 30 / 3600.0));
            // 100° typed with the old 15' 0" east gives 100.25.
            EXPECT_DOUBLE_EQ(kind.coordinate(page, 1, 1), 100 + 15 / 60.0);
            if (kind.points == 2) {
                // Point 2's longitude: 10° typed with its old 27' 0" west gives -10.45.
                EXPECT_DOUBLE_EQ(kind.coordinate(page, 2, 1), -(10 + 27 / 60.0));
            }
            // The unreadable degrees field is rewritten with the 33 used in the calculation.
            EXPECT_EQ(fields[0]->GetValue(), "33"); // the value calculated with is shown
            EXPECT_EQ(fields[3]->GetValue(), "100");
        }
    }
}

TEST_F(PageWidgets, PointLabelsCarryNamesCutTo22Characters)
{
    const struct {
        const char* name;
        const char* shown; // after the base label
    } cases[] = {
        {"", ""},
        {"London", " (London)"},
        {"Sydney Harbour Bridge, Sydney", " (Sydney Harbour Bridge,)"},
        {"Tom & Jerry", " (Tom & Jerry)"},
    };
    for (const PageKind& kind : Kinds()) {
        CalculationPage* page = Open(kind);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << c.name);
            // Names are set on the page's members and only show after UpdatePointLabels.
            for (int point = 1; point <= kind.points; ++point)
                kind.setName(page, point, c.name);
            page->UpdatePointLabels();
            const std::vector<wxStaticBox*> groups = Groups(page);
            for (int point = 1; point <= kind.points; ++point)
                EXPECT_EQ(groups[point - 1]->GetLabelText(),
                          wxString(kind.groupTitles[point - 1]) + c.shown);
        }
    }
}

TEST_F(PageWidgets, ShowEventRefillsAndRecalculatesHideDoesNothing)
{
    for (const PageKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        CalculationPage* page = Open(kind);
        wxTextCtrl* degrees = Fields(page)[0];
        wxShowEvent hide(page->GetId(), false);
        hide.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(hide);
        // A page just opened has empty fields, and a hide event leaves them so.
        EXPECT_EQ(degrees->GetValue(), "");
        wxShowEvent show(page->GetId(), true);
        show.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(show);
        // A show event fills the point fields from the page's values and recalculates.
        EXPECT_EQ(degrees->GetValue(), "33");
        // The last field of the group shown here holds a result, so it is no longer empty.
        EXPECT_FALSE(Fields(Groups(page)[kind.points == 2 ? 2 : 1]).back()->GetValue().empty());
    }
}

TEST_F(PageWidgets, FieldsAreWideEnoughForTheirTexts)
{
    for (const PageKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        CalculationPage* page = Open(kind);
        page->PageShown();
        if (auto* coverage = As<CoveragePanel>(page)) {
            // 25000 km is past half the circumference, so the area is the whole sphere, the
            // longest text a coverage result can show.
            coverage->radius = 25000; // the whole sphere: 510,064,471.91 km²
            coverage->TransferDataToWindow();
            coverage->Calculate();
        }
        if (auto* direct = As<DirectPanel>(page)) {
            // Three decimals make the direct page's azimuth field text longer than the default
            // shows.
            direct->azimuth = 319.703; // as the main window gives it, to three decimals
            direct->TransferDataToWindow();
            direct->Calculate();
        }
        for (wxTextCtrl* field : Fields(page)) {
            wxTextCtrl* probe = frame->probe;
            // The width an entry of the pages' style needs for this field's text, measured on the
            // hidden probe.
            const int needed = probe->GetSizeFromTextSize(probe->GetTextExtent(field->GetValue()).x).x;
            EXPECT_LE(needed, field->GetSize().x) << field->GetValue();
        }
    }
}
