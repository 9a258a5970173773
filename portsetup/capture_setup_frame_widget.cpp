/*
 * Builds the Qt widgets of one port's capture setup frame and ties them to a model held by
 * reference, which must outlive them. A click on a radio button or check box goes to the model,
 * whose rules may change other controls, and then the whole model is shown again; typed text and
 * edited cells are only stored. Size bounds and pattern lengths are corrected when the user leaves
 * an edit, a row or a grid. Widgets are created first, connected next and filled last, so that
 * setup signals do not overwrite the model. A static table of living frames lets one frame refresh
 * the other.
 */
#include "portsetup/capture_setup_frame_widget.h"

#include "controls/address_book_control.h"
#include "controls/convert_error.h"
#include "controls/edit_mask.h"
#include "controls/input_filter.h"
#include "controls/vm_grid.h"
#include "controls/widget_text.h"
#include "controls/vm_ip_editor.h"
#include "portsetup/capture_screen_fields.h"
#include "portsetup/capture_setup_frame_parts.h"
#include "portsetup/capture_setup_component.h"
#include "portsetup/directory_list_form.h"
#include "portsetup/station_wizard.h"
#include "platform/ui_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace portsetup {
namespace {

using namespace frame_widget;

// The position of a text is the index kept in the model's cbLogicCtrl, which is made for nine
// items, so the order must not change. The texts are only marked for translation here and
// translated when the combo box is filled.
constexpr const char* kLogicItems[] = {
    KORVEX_TEXT_NOOP("KorvexText", "UDF 1 or UDF 2 or UDF 3 or UDF 4 or UDF 5 or UDF 6"),
    KORVEX_TEXT_NOOP("KorvexText", "UDF 1 and ( UDF 2 or UDF 3 or UDF 4 or UDF 5 or UDF 6 )"),
    KORVEX_TEXT_NOOP("KorvexText", "UDF 1 and UDF 2 and ( UDF 3 or UDF 4 or UDF 5 or UDF 6 )"),
    KORVEX_TEXT_NOOP("KorvexText", "UDF 1 and UDF 2 and UDF 3 and ( UDF 4 or UDF 5 or UDF 6 )"),
    KORVEX_TEXT_NOOP("KorvexText", "UDF 1 and UDF 2 and UDF 3 and UDF 4 and ( UDF 5 or UDF 6 )"),
    KORVEX_TEXT_NOOP("KorvexText", "UDF 1 and UDF 2 and UDF 3 and UDF 4 and UDF 5 and  UDF 6"),
    KORVEX_TEXT_NOOP("KorvexText", "( UDF 1 or UDF 2 or UDF 3 ) and ( UDF 4 or UDF 5 or UDF 6 )"),
    KORVEX_TEXT_NOOP("KorvexText", "( UDF 1 and UDF 2 and UDF 3 ) or ( UDF 4 or UDF 5 or UDF 6 )"),
    KORVEX_TEXT_NOOP("KorvexText",
                     "( UDF 1 and UDF 2 ) or ( UDF 3 and UDF 4 and UDF 5 and UDF 6 )")};

// The field after the first semicolon tells whether literals belong to the cell text: with 1 the
// blanks between the pairs are kept. Length has one digit, offset four.
constexpr const char* kLengthMask = ">0<;0;";
constexpr const char* kOffsetMask = ">0000<;0;";
constexpr const char* kSixPairsMask = ">aa aa aa aa aa aa <;1;";
constexpr const char* kFourPairsMask = ">aa aa aa aa <;1;";

// The Qt mask and the flag for keeping literals both come from the same string, so the two cannot
// disagree.
controls::TVMGrid::CellEditor MaskedEditor(const char* mask) {
  return {controls::TVMGrid::CellEditor::Kind::Masked,
          controls::QtInputMask(mask),
          {},
          controls::MaskKeepsLiterals(mask)};
}

// Qt's parent owns the widget, so the returned pointer must not be deleted. The position is
// relative to that parent, which is why controls inside a group box start again near 10, 20.
template <typename T>
T* Make(QWidget* parent, const QString& name, int x, int y, int w, int h) {
  auto* widget = new T(parent);
  widget->setObjectName(name);
  widget->setGeometry(x, y, w, h);
  return widget;
}

// For radio buttons the caption given here is provisional: ShowRadio sets it again from the model
// at each showing.
template <typename T>
T* Captioned(QWidget* parent, const QString& name, const std::string& caption, int x, int y, int w,
             int h) {
  T* widget = Make<T>(parent, name, x, y, w, h);
  widget->setText(controls::ToQString(caption));
  return widget;
}

QGroupBox* Group(QWidget* parent, const QString& name, const char* title, int x, int y, int w,
                 int h) {
  QGroupBox* group = Make<QGroupBox>(parent, name, x, y, w, h);
  group->setTitle(controls::ToQString(title));
  return group;
}

// The label gets no object name and no pointer is kept, since its text does not change after
// building; the parent deletes it.
void Label(QWidget* parent, const char* text, int x, int y, int w) {
  auto* label = new QLabel(controls::ToQString(text), parent);
  label->setGeometry(x, y, w, 20);
}

// The user's choice of page becomes the model's active page.
void ConnectPages(QTabWidget* pages, std::vector<std::pair<QWidget*, const TabSheet*>> sheets,
                  PageControl& model) {
  // The page list is captured by value because the parameter is gone once this function returns,
  // while the model is captured by reference. For index -1, when no page is left, widget() returns
  // null, nothing matches and ActivePage stays as it was.
  QObject::connect(pages, &QTabWidget::currentChanged, pages, [pages, sheets, &model](int index) {
    for (const auto& [page, sheet] : sheets)
      if (pages->widget(index) == page) model.ActivePage = sheet;
  });
}

// Row 0 carries the headers and is included in rows: 7 gives six pattern rows, 3 gives one row for
// each of two filters. The number of columns follows from the list.
controls::TVMGrid* MakeGrid(QWidget* parent, const QString& name, int x, int y, int w, int h,
                            std::initializer_list<std::pair<const char*, int>> columns, int rows) {
  auto* grid = Make<controls::TVMGrid>(parent, name, x, y, w, h);
  grid->SetColCount(static_cast<int>(columns.size()));
  grid->SetRowCount(rows);
  int col = 0;
  for (const auto& [header, width] : columns) {
    grid->SetCells(col, 0, controls::ToQString(header));
    grid->SetColWidth(col++, width);
  }
  return grid;
}

// The frame widget of each port, for the folder chooser's OK.
std::array<TFrmRavik_CaptureSetup*, 2>& ShownFrames() {
  // Both entries start as null. The index is the model's port index, 0 or 1, and an entry is
  // filled only while that port's widget lives.
  static std::array<TFrmRavik_CaptureSetup*, 2> frames{};
  return frames;
}

}  // namespace

// The order of steps matters: the pages must exist before the builders fill them, and ShowModel
// touches widgets from all builders, so it comes last.
TFrmRavik_CaptureSetup::TFrmRavik_CaptureSetup(CaptureSetupFrame& model, QWidget* parent)
    : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("FrmRavik_CaptureSetup"));
  resize(DesignWidth, DesignHeight);
  PageControl1 = Make<QTabWidget>(this, "PageControl1", 0, 0, 436, DesignHeight);
  // Holds the addresses of the page members, so the loop can create each page and store it in its
  // member.
  const std::pair<QWidget**, const char*> pages[] = {{&TabSheet1, KorvexText::tr("General")},
                                                     {&tbsUDF1, KorvexText::tr("Filter 1")},
                                                     {&tbsUDF2, KorvexText::tr("Filter 2")},
                                                     {&tbsWizard, KorvexText::tr("Wizard")},
                                                     {&tbsBuffer, KorvexText::tr("Buffer")}};
  for (const auto& [page, caption] : pages) {
    *page = new QWidget;
    // addTab gives the parentless page to the tab widget, which then owns it. The order here is
    // the order of the tabs.
    PageControl1->addTab(*page, controls::ToQString(caption));
  }
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  tbsUDF1->setObjectName(QStringLiteral("tbsUDF1"));
  tbsUDF2->setObjectName(QStringLiteral("tbsUDF2"));
  tbsWizard->setObjectName(QStringLiteral("tbsWizard"));
  tbsBuffer->setObjectName(QStringLiteral("tbsBuffer"));
  BuildGeneralPage();
  BuildFilterPage(1);
  BuildFilterPage(2);
  BuildWizardPage();
  BuildBufferPage();
  BuildStationList();
  // Connected only after the tabs are added: adding the first tab emits currentChanged, which
  // would replace the model's ActivePage with "General".
  ConnectPages(PageControl1,
               {{TabSheet1, &model_.TabSheet1},
                {tbsUDF1, &model_.tbsUDF1},
                {tbsUDF2, &model_.tbsUDF2},
                {tbsWizard, &model_.tbsWizard},
                {tbsBuffer, &model_.tbsBuffer}},
               model_.PageControl1);
  // A later widget for the same port takes over the entry.
  ShownFrames()[static_cast<size_t>(model_.PortIndex())] = this;
  // The station list is included because its grid has no columns until ShowStationList sets them.
  ShowModel(true);
}

TFrmRavik_CaptureSetup::~TFrmRavik_CaptureSetup() {
  auto& slot = ShownFrames()[static_cast<size_t>(model_.PortIndex())];
  // The entry is cleared only if it is still this widget's; a newer frame for the same port keeps
  // its place.
  if (slot == this) slot = nullptr;
}

// Builds each group before its controls and connects the controls at the end, when all of them
// exist. The initial ticks and texts are not set here but come from ShowModel.
void TFrmRavik_CaptureSetup::BuildGeneralPage() {
  QWidget* page = TabSheet1;
  gbCapture_Type = Group(page, "gbCapture_Type", KorvexText::tr("Capture setup"), 8, 8, 140, 126);
  rbCaptureAll = Captioned<QRadioButton>(gbCapture_Type, "rbCaptureAll",
                                         model_.rbCaptureAll.Caption, 10, 20, 125, 22);
  rbWizard =
      Captioned<QRadioButton>(gbCapture_Type, "rbWizard", model_.rbWizard.Caption, 10, 44, 125, 22);
  rbAdvanced = Captioned<QRadioButton>(gbCapture_Type, "rbAdvanced", model_.rbAdvanced.Caption, 10,
                                       68, 125, 22);
  rbCap_Size = Captioned<QRadioButton>(gbCapture_Type, "rbCap_Size", model_.rbCap_Size.Caption, 10,
                                       92, 125, 22);

  gbAdvancedSetup =
      Group(page, "gbAdvancedSetup", KorvexText::tr("Advanced setup"), 156, 8, 268, 160);
  chkFilter1 = Captioned<QCheckBox>(gbAdvancedSetup, "chkFilter1", KorvexText::tr("Filter 1"), 10,
                                    20, 120, 22);
  chkFilter2 = Captioned<QCheckBox>(gbAdvancedSetup, "chkFilter2", KorvexText::tr("Filter 2"), 10,
                                    44, 120, 22);
  chkCap_CRC = Captioned<QCheckBox>(gbAdvancedSetup, "chkCap_CRC", KorvexText::tr("CRC error"), 10,
                                    72, 250, 22);
  chkCap_Align = Captioned<QCheckBox>(gbAdvancedSetup, "chkCap_Align",
                                      KorvexText::tr("Alignment error"), 10, 96, 250, 22);
  chkCap_Dribble = Captioned<QCheckBox>(gbAdvancedSetup, "chkCap_Dribble",
                                        KorvexText::tr("Dribble error"), 10, 120, 250, 22);
  chkCap_SerNum =
      Captioned<QCheckBox>(gbAdvancedSetup, "chkCap_SerNum",
                           KorvexText::tr("Serial number error (PG only) "), 130, 20, 130, 22);
  chkCap_DI =
      Captioned<QCheckBox>(gbAdvancedSetup, "chkCap_DI",
                           KorvexText::tr("(DI) Checksum error (PG only) "), 130, 44, 130, 22);

  // Takes exactly the rectangle of gbAdvancedSetup, so the two would cover each other if both were
  // visible. Which one is seen follows from the model's Visible flags.
  gbCap_Size = Group(page, "gbCap_Size", KorvexText::tr("Capture by size"), 156, 8, 268, 160);
  rbCapSize_SmallLower = Captioned<QRadioButton>(
      gbCap_Size, "rbCapSize_SmallLower", model_.rbCapSize_SmallLower.Caption, 10, 20, 250, 22);
  rbCapSize_BiggerUpper = Captioned<QRadioButton>(
      gbCap_Size, "rbCapSize_BiggerUpper", model_.rbCapSize_BiggerUpper.Caption, 10, 44, 250, 22);
  rbCapSize_BtwLowerUpper =
      Captioned<QRadioButton>(gbCap_Size, "rbCapSize_BtwLowerUpper",
                              model_.rbCapSize_BtwLowerUpper.Caption, 10, 68, 250, 22);
  Label(gbCap_Size, KorvexText::tr("Lower bound:"), 10, 100, 90);
  edtCapSize_Lower = Make<QLineEdit>(gbCap_Size, "edtCapSize_Lower", 100, 98, 60, 22);
  Label(gbCap_Size, KorvexText::tr("Upper bound:"), 10, 128, 90);
  edtCapSize_Upper = Make<QLineEdit>(gbCap_Size, "edtCapSize_Upper", 100, 126, 60, 22);

  gbTrafficDirection = Group(page, "gbTrafficDirection", "", 8, 140, 84, 90);
  imgTrafficDirection = Make<QLabel>(gbTrafficDirection, "imgTrafficDirection", 10, 18, 64, 64);

  // With Qt's own exclusion on, a checked button could not be unchecked by ShowRadio, so a group
  // without a choice in the model could not be shown.
  for (QRadioButton* radio : {rbCaptureAll, rbWizard, rbAdvanced, rbCap_Size, rbCapSize_SmallLower,
                              rbCapSize_BiggerUpper, rbCapSize_BtwLowerUpper})
    radio->setAutoExclusive(false);  // the model keeps each group to one
  Connect(rbCaptureAll, model_.rbCaptureAll);
  Connect(rbWizard, model_.rbWizard);
  Connect(rbAdvanced, model_.rbAdvanced);
  Connect(rbCap_Size, model_.rbCap_Size);
  Connect(rbCapSize_SmallLower, model_.rbCapSize_SmallLower);
  Connect(rbCapSize_BiggerUpper, model_.rbCapSize_BiggerUpper);
  Connect(rbCapSize_BtwLowerUpper, model_.rbCapSize_BtwLowerUpper);
  Connect(chkFilter1, model_.chkFilter1);
  Connect(chkFilter2, model_.chkFilter2);
  Connect(chkCap_CRC, model_.chkCap_CRC);
  Connect(chkCap_Align, model_.chkCap_Align);
  Connect(chkCap_Dribble, model_.chkCap_Dribble);
  Connect(chkCap_SerNum, model_.chkCap_SerNum);
  Connect(chkCap_DI, model_.chkCap_DI);
  for (QLineEdit* bound : {edtCapSize_Lower, edtCapSize_Upper}) {
    // At most four characters can be entered, so the largest bound that can be typed is 9999.
    bound->setMaxLength(4);
    // Each typed character passes through BoundEditKey and is replaced by its result. A character
    // outside Latin-1 arrives there as 0.
    controls::InstallInputFilter(*bound,
                                 [](QChar key) { return QChar(BoundEditKey(key.toLatin1())); });
    // Routes the edit's events through eventFilter, which needs FocusOut to start the bound check.
    // Without it, bounds would be stored as typed and not be corrected on leaving.
    bound->installEventFilter(this);
  }
  Connect(edtCapSize_Lower, model_.edtCapSize_Lower);
  Connect(edtCapSize_Upper, model_.edtCapSize_Upper);
}

// One body builds both filter pages. Filter 1 gets names ending in A and lives on tbsUDF1, filter
// 2 gets B and tbsUDF2; layout and wiring are the same.
void TFrmRavik_CaptureSetup::BuildFilterPage(int filter) {
  FilterWidgets& f = Filters[static_cast<size_t>(filter - 1)];
  const bool a = filter == 1;
  QWidget* page = a ? tbsUDF1 : tbsUDF2;
  f.Pages = Make<QTabWidget>(page, a ? "PageControl2" : "PageControl3", 2, 2, 426, 266);
  f.tbsTemplate = new QWidget;
  f.tbsTemplate->setObjectName(a ? QStringLiteral("tbsTemplate1") : QStringLiteral("tbsTemplate2"));
  f.tbsSetup = new QWidget;
  f.tbsSetup->setObjectName(a ? QStringLiteral("tbsUDF1Setup") : QStringLiteral("tbsUDF2Setup"));
  f.Pages->addTab(f.tbsTemplate, KorvexText::tr("Template"));
  f.Pages->addTab(f.tbsSetup, KorvexText::tr("Setup"));

  const FilterControls m = model_.Filter(filter);
  const QString suffix = a ? QStringLiteral("A") : QStringLiteral("B");
  auto name = [&suffix](const char* stem) { return QString::fromLatin1(stem) + suffix; };
  // Top to bottom: ARP, IP, ICMP, IGMP, TCP, UDP, then All User Defined.
  const std::pair<int, char> order[] = {{TemplateARP, '2'},  {TemplateIP, '5'},
                                        {TemplateICMP, '3'}, {TemplateIGMP, '4'},
                                        {TemplateTCP, '1'},  {TemplateUDP, '6'}};
  int y = 8;
  // The place on the page and the place in the array differ. ARP is created first at y = 8 but
  // stored at index 1 as rbTemplateA2; TCP comes fifth at y = 8 + 4 * 24 = 104 and is stored at
  // index 0 as rbTemplateA1. ShowFilter and ConnectFilter rely on the array order matching the
  // model's rbTemplate.
  for (const auto& [index, digit] : order) {
    const auto k = static_cast<size_t>(index);
    f.rbTemplate[k] =
        Captioned<QRadioButton>(f.tbsTemplate, QStringLiteral("rbTemplate") + suffix + QChar(digit),
                                m.rbTemplate[k]->Caption, 8, y, 140, 22);
    y += 24;
  }
  // After six steps of 24, y is 152 here, just below the UDP button.
  f.rbAllUserDefined = Captioned<QRadioButton>(f.tbsTemplate, name("rbAllUserDefined"),
                                               m.rbAllUserDefined->Caption, 8, y, 140, 22);
  f.chkSIP = Captioned<QCheckBox>(f.tbsTemplate, name("chkSIP"), "SIP", 160, 8, 80, 22);
  f.VMIPedtSIP = Make<controls::TVMIPEditor>(f.tbsTemplate, name("VMIPedtSIP"), 245, 8, 140, 22);
  f.chkDIP = Captioned<QCheckBox>(f.tbsTemplate, name("chkDIP"), "DIP", 160, 36, 80, 22);
  f.VMIPedtDIP = Make<controls::TVMIPEditor>(f.tbsTemplate, name("VMIPedtDIP"), 245, 36, 140, 22);
  f.chkTCPSrcPort = Captioned<QCheckBox>(f.tbsTemplate, name("chkTCPSrcPort"),
                                         KorvexText::tr("Src Port"), 160, 64, 80, 22);
  f.edtTCPSrcPort = Make<QLineEdit>(f.tbsTemplate, name("edtTCPSrcPort"), 245, 64, 70, 22);
  f.chkTCPDstPort = Captioned<QCheckBox>(f.tbsTemplate, name("chkTCPDstPort"),
                                         KorvexText::tr("Dst Port"), 160, 92, 80, 22);
  f.edtTCPDstPort = Make<QLineEdit>(f.tbsTemplate, name("edtTCPDstPort"), 245, 92, 70, 22);
  f.chkVLAN = Captioned<QCheckBox>(f.tbsTemplate, name("chkVLAN"), "VLAN", 160, 120, 80, 22);

  // The widths are starting values: FitPatternColumns measures trigger and mask again at each
  // showing and widens the grid to suit.
  f.AdvString = MakeGrid(f.tbsSetup, a ? "AdvStringA" : "AdvStringB", 2, 2, 416, 160,
                         {{a ? "UDF" : KorvexText::tr("No."), 45},
                          {KorvexText::tr("Select"), 50},
                          {KorvexText::tr("Length"), 50},
                          {KorvexText::tr("Offset"), 50},
                          {KorvexText::tr("Trigger"), 100},
                          {KorvexText::tr("Mask"), 100}},
                         7);
  f.AdvString->SetDefaultRowHeight(20);
  for (int row = 1; row <= 6; ++row)
    f.AdvString->SetCells(0, row, QStringLiteral("UDF %1").arg(row));
  // The Select column is left out because it holds a check box and no text.
  for (int col = ColLength; col <= ColMask; ++col) f.AdvString->SetColumnEditable(col, true);
  f.AdvString->SetEditorQuery([](int col, int row) {
    controls::TVMGrid::CellEditor editor;
    // The pattern width depends on the row: a trigger or mask in row 2 takes six pairs, the same
    // cell in row 3 only four. Columns without a mask get the default editor.
    const char* mask = col == ColLength   ? kLengthMask
                       : col == ColOffset ? kOffsetMask
                       : col == ColTrigger || col == ColMask
                           ? (row <= 2 ? kSixPairsMask : kFourPairsMask)
                           : nullptr;
    if (mask) editor = MaskedEditor(mask);
    return editor;
  });
  f.cbLogicCtrl = Make<QComboBox>(f.tbsSetup, name("cbLogicCtrl"), 2, 168, 416, 24);
  for (const char* item : kLogicItems)
    f.cbLogicCtrl->addItem(controls::ToQString(KorvexText::tr(item)));
  // Follows the filling of the combo box, because its first item makes index 0 current and emits
  // currentIndexChanged, which would overwrite the model's choice.
  ConnectFilter(filter);
}

// The handlers keep references and pointers to the model's own controls. The local m may therefore
// go away, but the model may not while these widgets live.
void TFrmRavik_CaptureSetup::ConnectFilter(int filter) {
  FilterWidgets& f = Filters[static_cast<size_t>(filter - 1)];
  const FilterControls m = model_.Filter(filter);
  for (size_t k = 0; k < f.rbTemplate.size(); ++k) {
    // Needed for the same reason as on the general page: the model decides which template is
    // checked.
    f.rbTemplate[k]->setAutoExclusive(false);
    Connect(f.rbTemplate[k], *m.rbTemplate[k]);
  }
  f.rbAllUserDefined->setAutoExclusive(false);
  Connect(f.rbAllUserDefined, *m.rbAllUserDefined);
  Connect(f.chkSIP, *m.chkSIP);
  Connect(f.chkDIP, *m.chkDIP);
  Connect(f.chkTCPSrcPort, *m.chkTCPSrcPort);
  Connect(f.chkTCPDstPort, *m.chkTCPDstPort);
  Connect(f.chkVLAN, *m.chkVLAN);
  Connect(f.edtTCPSrcPort, *m.edtTCPSrcPort);
  Connect(f.edtTCPDstPort, *m.edtTCPDstPort);
  for (auto [widget, editor] :
       {std::pair{f.VMIPedtSIP, m.VMIPedtSIP}, std::pair{f.VMIPedtDIP, m.VMIPedtDIP}})
    connect(widget, &controls::TVMIPEditor::OnIPChange, this, [widget = widget, editor = editor] {
      // All four boxes are copied whichever one changed. The init captures turn the structured
      // bindings into plain variables, as bindings themselves could not be captured before C++20.
      for (int i = 0; i < 4; ++i)
        editor->Fields[static_cast<size_t>(i)] = controls::ToText(widget->Field(i)->text());
    });
  // Here too the tabs are already in place, so the signal from adding them has passed.
  ConnectPages(f.Pages, {{f.tbsTemplate, m.tbsTemplate}, {f.tbsSetup, m.tbsSetup}}, *m.Pages);
  connect(f.cbLogicCtrl, &QComboBox::currentIndexChanged, this,
          [list = m.cbLogicCtrl](int index) { list->SetItemIndex(index); });
  PatternGrid* rows = m.AdvString;
  connect(f.AdvString, &controls::TVMGrid::CellChanged, this,
          [grid = f.AdvString, rows](int col, int row) {
            // Row 0 is the header; without this test it would give index -1 in the line below.
            if (row < 1 || row > 6) return;
            PatternRow& cells = rows->Rows[static_cast<size_t>(row - 1)];
            // Select is stored as a tick. PatternCell returns null for that column, so the text
            // step after it is skipped, just as for the row names in column 0.
            if (col == ColSelect) cells.Select = grid->CellChecked(col, row);
            if (std::string* text = PatternCell(cells, col))
              *text = controls::ToText(grid->Cells(col, row));
          });
  // Lengths are held to the row's width when the grid is left and when its row changes; a cell
  // still being edited counts with its editor's text.
  connect(f.AdvString, &controls::TVMGrid::Exit, this, [this, filter] { ClampLengths(filter); });
  connect(f.AdvString, &controls::TVMGrid::SelectCell, this, [this, filter](int, int row) {
    // Remembers the last row for each filter. Moving from Length to Offset within row 3 does
    // nothing, while moving from row 2 to row 3 checks the lengths. The new row is noted before
    // the check starts.
    int& last = pattern_rows_[static_cast<size_t>(filter - 1)];
    if (row == last) return;
    last = row;
    ClampLengths(filter);
  });
}

// The combo box gets its two items before its handler is connected, so making the first item
// current does not count as a layer change.
void TFrmRavik_CaptureSetup::BuildWizardPage() {
  cbWizard_Layer = Make<QComboBox>(tbsWizard, "cbWizard_Layer", 8, 8, 110, 24);
  cbWizard_Layer->addItems({KorvexText::tr("Layer 2"), KorvexText::tr("Layer 3")});
  const auto columns = {std::pair{"", 70}, std::pair{KorvexText::tr("Station 1"), 130},
                        std::pair{KorvexText::tr("Direction"), 90},
                        std::pair{KorvexText::tr("Station 2"), 130}};
  // Both grids are made alike and in the same place; they differ in the key rule and in the model
  // cells behind them.
  AdvStringGridWizard = MakeGrid(tbsWizard, "AdvStringGridWizard", 4, 40, 426, 62, columns, 3);
  AdvStringGridWizardL3 = MakeGrid(tbsWizard, "AdvStringGridWizardL3", 4, 40, 426, 62, columns, 3);
  btnAny = Captioned<QPushButton>(tbsWizard, "btnAny", "\"Any\"", 8, 112, 70, 26);
  Label2 = Captioned<QLabel>(tbsWizard, "Label2",
                             KorvexText::tr("Apply Any to highlighted  station"), 86, 114, 300, 22);
  ConnectWizardGrid(AdvStringGridWizard, model_.AdvStringGridWizard, false);
  ConnectWizardGrid(AdvStringGridWizardL3, model_.AdvStringGridWizardL3, true);
  // The index must reach the model first, since cbWizard_LayerChange works from it. The station
  // list has been refilled by then, hence the full showing with true.
  connect(cbWizard_Layer, &QComboBox::currentIndexChanged, this, [this](int index) {
    model_.cbWizard_Layer.SetItemIndex(index);
    model_.cbWizard_LayerChange();
    ShowModel(true);
  });
  connect(btnAny, &QPushButton::clicked, this, [this] {
    // The highlighted cell is asked of the chosen layer's grid, since each grid has its own
    // current cell. btnAnyClick changes the model only, so ShowModel has to follow.
    const controls::TVMGrid* grid =
        model_.cbWizard_Layer.ItemIndex() != 0 ? AdvStringGridWizardL3 : AdvStringGridWizard;
    btnAnyClick(model_, grid->CurrentCol(), grid->CurrentRow());
    ShowModel();
  });
}

// The flag layer3 is fixed for the grid and picks its key rule, while the cell editor asks for the
// chosen layer each time it opens.
void TFrmRavik_CaptureSetup::ConnectWizardGrid(controls::TVMGrid* grid, WizardGrid& model,
                                               bool layer3) {
  QFont fixed(QStringLiteral("Monospace"));
  // If no font named Monospace is installed, the hint makes Qt look for another typewriter-like
  // one, so the hex pairs still line up.
  fixed.setStyleHint(QFont::TypeWriter);
  grid->setFont(fixed);
  grid->SetDefaultRowHeight(18);
  grid->SetCells(0, 1, KorvexText::tr("Filter 1"));
  grid->SetCells(0, 2, KorvexText::tr("Filter 2"));
  for (int col = 1; col <= 3; ++col) grid->SetColumnEditable(col, true);
  grid->SetDropTarget(true);
  grid->SetEditorQuery([this](int col, int) {
    controls::TVMGrid::CellEditor editor;
    // Column 2 offers the directions as a pick list. In the station columns, layer 2 gets the mask
    // of six pairs, whereas layer 3 keeps the default editor and relies on the key rule alone.
    if (col == 2) {
      editor.kind = controls::TVMGrid::CellEditor::Kind::PickList;
      for (const char* direction : kDirectionTexts) editor.items << controls::ToQString(direction);
    } else if (model_.cbWizard_Layer.ItemIndex() == 0) {
      editor = MaskedEditor(kSixPairsMask);
    }
    return editor;
  });
  // The key comes by reference, so assigning to it replaces what the grid goes on with. The layer
  // 2 rule also gets the column, because station and direction cells share this handler.
  connect(grid, &controls::TVMGrid::KeyPress, this, [grid, layer3](QChar& key) {
    key = QChar(layer3 ? Layer3WizardKey(key.toLatin1())
                       : Layer2WizardKey(key.toLatin1(), grid->CurrentCol()));
  });
  connect(grid, &controls::TVMGrid::CellChanged, this, [grid, &model](int col, int row) {
    // A null result means a header or row name, which has no cell in the model; such changes are
    // passed over.
    if (std::string* cell = WizardCell(model, col, row))
      *cell = controls::ToText(grid->Cells(col, row));
  });
  connect(grid, &controls::TVMGrid::DropOnCell, this,
          [this, &model](int col, int row, const QMimeData* mime) {
            StationDropped(model, col, row, mime);
          });
}

// Drops have two sources, and the text is not taken from the drag data. A drag from the frame's
// own station list uses that list's current cell, read from the model; otherwise the address
// book's current value is used, if there is an address book.
void TFrmRavik_CaptureSetup::StationDropped(WizardGrid& grid, int col, int row,
                                            const QMimeData* mime) {
  std::optional<std::string> text;
  if (AdvStringGridMAC->IsOwnDrag(mime))
    text = StationListDragText(model_.AdvStringGridMAC, AdvStringGridMAC->CurrentCol(),
                               AdvStringGridMAC->CurrentRow());
  else if (CaptureSetupAddressBook)
    text = CaptureSetupAddressBook->GetCurrentCellValue();
  // Without a text the target cell keeps its value and nothing is redrawn.
  if (!text) return;
  DropOnWizardCell(grid, col, row, *text);
  ShowModel();
}

// The two edits only pass their text to the model; the folder chooser writes its result there as
// well, so it appears only after a new showing.
void TFrmRavik_CaptureSetup::BuildBufferPage() {
  gbCaptureFile = Group(tbsBuffer, "gbCaptureFile", KorvexText::tr(" Capture file"), 8, 8, 416, 92);
  Label(gbCaptureFile, KorvexText::tr("File :"), 10, 24, 100);
  edtFile = Make<QLineEdit>(gbCaptureFile, "edtFile", 110, 22, 256, 22);
  btnFile = Captioned<QPushButton>(gbCaptureFile, "btnFile", "...", 370, 22, 32, 22);
  Label(gbCaptureFile, KorvexText::tr("Filename prefix :"), 10, 56, 100);
  edtFilename = Make<QLineEdit>(gbCaptureFile, "edtFilename", 110, 54, 160, 22);
  Connect(edtFile, model_.edtFile);
  Connect(edtFilename, model_.edtFilename);
  connect(btnFile, &QPushButton::clicked, this, [this] {
    // When btnFileClick returns false, no frame is redrawn. Otherwise the loop also shows the
    // other port's frame, and a port without a living widget has a null entry that is skipped.
    if (!btnFileClick(model_, this)) return;
    // OK writes into the "File :" of the frame whose button opened the chooser.
    for (TFrmRavik_CaptureSetup* frame : ShownFrames())
      if (frame) frame->ShowModel();
  });
}

// The group belongs to the frame and not to a tab page, so the list stays in view on every page.
// It starts at 440, just right of the 436 wide tab widget.
void TFrmRavik_CaptureSetup::BuildStationList() {
  GroupBox3 = Group(this, "GroupBox3", "", 440, 0, DesignWidth - 440, DesignHeight);
  // Leaves margins of 6 at the left, right and bottom and 16 at the top: 440 + 6 + 6 = 452 and 16
  // + 6 = 22. Columns are not set here, as they depend on the layer.
  AdvStringGridMAC = Make<controls::TVMGrid>(GroupBox3, "AdvStringGridMAC", 6, 16,
                                             DesignWidth - 452, DesignHeight - 22);
  AdvStringGridMAC->SetRowCount(StationListGrid::RowCount);
  AdvStringGridMAC->SetDefaultRowHeight(18);
  AdvStringGridMAC->SetColumnsMovable(true);
  AdvStringGridMAC->SetDragOnPress(true);
}

// clicked comes from the user and not from setChecked. With auto-exclusion off, clicking a checked
// button unticks it in Qt; setting the model to true and showing it again puts the mark back.
void TFrmRavik_CaptureSetup::Connect(QRadioButton* widget, RadioButton& model) {
  connect(widget, &QRadioButton::clicked, this, [this, &model] {
    model.SetChecked(true);
    ShowModel();
  });
}

// The new state is passed on as the user made it, and the showing afterwards brings in whatever
// the box's rule changed elsewhere, such as a filter's page tab.
void TFrmRavik_CaptureSetup::Connect(QCheckBox* widget, CheckBox& model) {
  connect(widget, &QCheckBox::clicked, this, [this, &model](bool checked) {
    model.SetChecked(checked);
    ShowModel();
  });
}

// textChanged is also emitted when ShowModel sets a new text. The handler only stores and does not
// call ShowModel, so showing an edit cannot start another showing.
void TFrmRavik_CaptureSetup::Connect(QLineEdit* widget, Edit& model) {
  connect(widget, &QLineEdit::textChanged, this,
          [&model](const QString& text) { model.Text = controls::ToText(text); });
}

// Only looks on: the event goes to the base class afterwards, so the edit still handles its own
// loss of focus. Qt also sends FocusOut when the window is deactivated, so the bounds are checked
// then as well.
bool TFrmRavik_CaptureSetup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut &&
      (watched == edtCapSize_Lower || watched == edtCapSize_Upper))
    BoundLeft(static_cast<QLineEdit*>(watched));
  return QWidget::eventFilter(watched, event);
}

// The exit method corrects the model, so ShowModel must run before the corrected number can be
// seen.
void TFrmRavik_CaptureSetup::BoundLeft(QLineEdit* edit) {
  const bool corrected =
      edit == edtCapSize_Lower ? model_.edtCapSize_LowerExit() : model_.edtCapSize_UpperExit();
  ShowModel();
  // The focus is still moving to another widget while FocusOut is handled, so setFocus waits for
  // the event loop. With the edit as the timer's context, the call is dropped if the edit is
  // deleted first. A hidden edit is not given the focus.
  if (corrected && edit->isVisible()) QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
}

// Open edits are taken first, or a length still in its editor would be missed and then overwritten
// by the showing below. The whole grid is handed to the check, so lengths in other rows are
// covered too.
void TFrmRavik_CaptureSetup::ClampLengths(int filter) {
  TakeOpenEdits();
  try {
    ClampPatternLengths(*model_.Filter(filter).AdvString);
  } catch (const controls::EConvertError& error) {
    // A conversion error is reported to the user here and does not leave the signal handler. The
    // filter is shown afterwards in either case, with whatever the rows hold by then.
    controls::report_convert_error(error);
  }
  ShowFilter(filter);
}

}  // namespace portsetup
