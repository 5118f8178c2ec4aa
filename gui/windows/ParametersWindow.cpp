// The Parameters window: its controls on four pages, the size presets, the iteration-limit
// bookkeeping, the Julia swap and the List page's view of a list entry.
#include "windows/ParametersWindow.h"

#include "MainWindow.h"
#include "engine/IntegerMath.h"
#include "engine/NumberText.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <string>

namespace {

// The window's contents below the caption strip, with a one-pixel border round them.
constexpr int ClientWidth = 260;
constexpr int FormAreaHeight = 293;
constexpr int TabSetHeight = 21;
constexpr int GridRowHeight = 16;

// Iteration limits above this need a rule for the colour index (ComboBox7).
constexpr int IterationsWithoutRule = 16000;

struct SizePreset {
    const char* item;
    const char* width; // nullptr for "Custom", which writes nothing
    const char* height;
    const char* aspect;
};

// The Format list: its items, in order, and the texts each preset writes.
constexpr std::array<SizePreset, 15> SizePresets{{
    {"Custom", nullptr, nullptr, nullptr},
    {"32 x 32 Square", "32", "32", "1"},
    {"64 x 64 Square", "64", "64", "1"},
    {"100 x 100 Square", "100", "100", "1"},
    {"256 x 256 Square", "256", "256", "1"},
    {"320 x 200 Not Sq.", "320", "200", "0.8333333333333"},
    {"320 x 240 Square", "320", "240", "1"},
    {"320 x 400 Not Sq.", "320", "400", "1.666666666667"},
    {"640 x 400 Not Sq.", "640", "400", "0.8333333333333"},
    {"640 x 480 Square", "640", "480", "1"},
    {"750 x 500 Square", "750", "500", "1"},
    {"800 x 600 Square", "800", "600", "1"},
    {"1024 x 768 Square", "1024", "768", "1"},
    {"1280 x 1024 Square", "1280", "1024", "1"},
    {"1600 x 1200 Square", "1600", "1200", "1"},
}};

constexpr std::array<const char*, 21> GridLabels{
    "Field",   "Name",    "Center R.", "Center I.", "Magnific.", "Optimiz.", "Iteract.",
    "> 16000", "Width",   "Height",    "Aspect",    "Priority",  "Julia",    "Colors",
    "Bailout", "Pert R.", "Pert I.",   "Colors by", "Formula",   "Comments", "Time"};

// Arial, or a font of the same widths; a condensed face where neither is installed, so that
// the longest texts ("Z<-Z^2+C(Normal)", "1280 x 1024 Square") still fit their controls.
QFont WindowFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

template <class Widget> Widget* Place(Widget* widget, int x, int y, int width, int height) {
    widget->setGeometry(x, y, width, height);
    return widget;
}

QLabel* AddLabel(QWidget* parent, const char* text, int x, int y) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, int x, int y, int width, int height) {
    auto* edit = Place(new QLineEdit(parent), x, y, width, height);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// An editable drop-down: the user may type any text. Typed texts are never added to the items,
// and the completion is case-sensitive so that a typed text is never changed into an item
// that differs from it only in case (the Start command matches texts case-sensitively).
QComboBox* AddEditableCombo(QWidget* parent, const char* name, int x, int y, int width,
                            int height) {
    auto* combo = Place(new QComboBox(parent), x, y, width, height);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return combo;
}

QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, int x, int y,
                       int width, int height) {
    auto* button =
        Place(new QPushButton(QString::fromLatin1(caption), parent), x, y, width, height);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void AddItems(QComboBox* combo, std::initializer_list<const char*> items) {
    for (const char* item : items)
        combo->addItem(QString::fromLatin1(item));
}

QString Text(const auto& field) {
    return QString::fromLatin1(field.Get());
}

// The grid shows a text on one line, so line breaks of a comment are shown as blanks.
QString OneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

ParametersWindow::ParametersWindow(MainWindow* mainForm, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), mainForm_(mainForm) {
    setWindowTitle(QStringLiteral("Parameters"));
    setFont(WindowFont(12));
    setFixedSize(ClientWidth, FormAreaHeight);

    FormArea = Place(new QFrame(this), 0, 0, ClientWidth, FormAreaHeight);
    FormArea->setObjectName(QStringLiteral("FormArea"));
    FormArea->setFrameStyle(QFrame::Box | QFrame::Plain);
    FormArea->setLineWidth(1);
    const int inner = ClientWidth - 2;
    const int pageHeight = FormAreaHeight - 2 - TabSetHeight;

    Notebook = Place(new QStackedWidget(FormArea), 1, 1, inner, pageHeight);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    TabSet = Place(new QTabBar(FormArea), 1, 1 + pageHeight, inner, TabSetHeight);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    TabSet->setShape(QTabBar::RoundedSouth);
    TabSet->setExpanding(false);
    TabSet->setDrawBase(false);

    const std::array<void (ParametersWindow::*)(QWidget*), 4> creators{
        &ParametersWindow::CreateMainPage, &ParametersWindow::CreateLayoutPage,
        &ParametersWindow::CreateAdvancedPage, &ParametersWindow::CreateListPage};
    const std::array<const char*, 4> pageNames{"Main", "Layout", "Advanced", "List"};
    for (std::size_t n = 0; n < creators.size(); ++n) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(pageNames[n]));
        (this->*creators[n])(page);
        Notebook->addWidget(page);
        TabSet->addTab(QString::fromLatin1(pageNames[n]));
    }

    FillGrid();
    TabSet->setCurrentIndex(0);
    Notebook->setCurrentIndex(0);
    WatchHeight = WatchWidth = WatchAspect = true;
    Format->setCurrentRow(0);
    FillLists();
    ShowPlaceholderTexts();
    ConnectHandlers();
    edIterChange(); // ComboBox7 follows the iteration text from the start
}

void ParametersWindow::CreateMainPage(QWidget* page) {
    auto* box = Place(new QGroupBox(QStringLiteral("Image Main Parameters"), page), 4, 4, 249, 261);
    box->setObjectName(QStringLiteral("GroupBox1"));
    AddLabel(box, "Title", 12, 24);
    edName = AddEdit(box, "edName", 64, 20, 177, 22);
    AddLabel(box, "Real part of center", 12, 45);
    edRPoC = AddEdit(box, "edRPoC", 12, 60, 229, 22);
    AddLabel(box, "Imaginary part of center", 12, 89);
    edIPoC = AddEdit(box, "edIPoC", 12, 104, 229, 22);
    AddLabel(box, "Magnification", 12, 133);
    edMagnit = AddEdit(box, "edMagnit", 12, 148, 229, 22);
    AddLabel(box, "Iteractions", 12, 180);
    edIter = AddEdit(box, "edIter", 84, 176, 157, 22);
    AddLabel(box, "If >16000", 12, 208);
    ComboBox7 = AddEditableCombo(box, "ComboBox7", 84, 204, 157, 23);
    CheckBox1 = Place(new QCheckBox(QStringLiteral("Julia mode"), box), 16, 236, 89, 17);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Delta = AddButton(box, "Delta", "Delta Coordinates", 132, 232, 109, 25);
}

void ParametersWindow::CreateLayoutPage(QWidget* page) {
    auto* box = Place(new QGroupBox(QStringLiteral("Image Layout"), page), 4, 4, 121, 233);
    box->setObjectName(QStringLiteral("GroupBox2"));
    const auto addSpinEdit = [box](const char* name, int y) {
        auto* spin = Place(new SpinEdit(box), 8, y, 105, 24);
        spin->setObjectName(QString::fromLatin1(name));
        spin->setLimits(10, 4000);
        spin->setIncrement(10);
        return spin;
    };
    AddLabel(box, "Width", 8, 17);
    edWidth = addSpinEdit("edWidth", 32);
    AddLabel(box, "Height", 8, 61);
    edHeight = addSpinEdit("edHeight", 76);
    AddLabel(box, "Aspect Ratio", 8, 105);
    edAspectR = AddEdit(box, "edAspectR", 8, 120, 105, 22);
    AddLabel(box, "Priority", 8, 145);
    ComboBox3 = AddEditableCombo(box, "ComboBox3", 8, 160, 105, 23);
    AddLabel(box, "Optimization", 8, 189);
    ComboBox2 = AddEditableCombo(box, "ComboBox2", 8, 204, 105, 23);

    Format = Place(new QListWidget(page), 128, 4, 121, 229);
    Format->setObjectName(QStringLiteral("Format"));
    Format->setFont(WindowFont(11)); // all fifteen presets in view without scrolling
    for (const SizePreset& preset : SizePresets)
        Format->addItem(QString::fromLatin1(preset.item));

    AddLabel(page, "Colors", 8, 245);
    ComboBox1 = AddEditableCombo(page, "ComboBox1", 60, 240, 189, 24);
}

void ParametersWindow::CreateAdvancedPage(QWidget* page) {
    auto* box = Place(new QGroupBox(QStringLiteral("Advanced "), page), 4, 4, 249, 265);
    box->setObjectName(QStringLiteral("GroupBox4"));
    AddLabel(box, "Real part of Perturbation", 8, 21);
    edRealPerturbation = AddEdit(box, "edRealPerturbation", 8, 36, 233, 21);
    AddLabel(box, "Imaginary part of Perturbation", 8, 61);
    edImagPerturbation = AddEdit(box, "edImagPerturbation", 8, 76, 233, 21);
    AddLabel(box, "Bailout value", 8, 107);
    edBailout = AddEdit(box, "edBailout", 112, 104, 129, 21);
    AddLabel(box, "Apply colors by", 8, 133);
    ComboBox4 = AddEditableCombo(box, "ComboBox4", 112, 128, 129, 24);
    AddLabel(box, "Formula", 8, 161);
    ComboBox5 = AddEditableCombo(box, "ComboBox5", 112, 156, 129, 24);
    // The formula texts are the longest in the window's narrowest combo boxes.
    for (QComboBox* combo : {ComboBox4, ComboBox5})
        combo->setFont(WindowFont(11));
    AddLabel(box, "Comments", 8, 181);
    edComment = Place(new QPlainTextEdit(box), 8, 196, 233, 65);
    edComment->setObjectName(QStringLiteral("edComment"));
    edComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ParametersWindow::CreateListPage(QWidget* page) {
    ComboBox6 = Place(new QComboBox(page), 4, 8, 249, 24);
    ComboBox6->setObjectName(QStringLiteral("ComboBox6"));

    StringGrid1 = Place(new QTableWidget(21, 2, page), 4, 36, 249, 205);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setMinimumSectionSize(GridRowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->setShowGrid(false);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setWordWrap(false);
    StringGrid1->setTextElideMode(Qt::ElideNone);
    StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    Button1 = AddButton(page, "Button1", "Default", 4, 244, 57, 21);
    Restore = AddButton(page, "Restore", "Restore", 64, 244, 61, 21);
    Restore->setToolTip(QStringLiteral("Restore these values for the next image"));
    Add = AddButton(page, "Add", "Add list", 128, 244, 61, 21);
    SaveAll = AddButton(page, "SaveAll", "Save list", 192, 244, 61, 21);
    // These and Delta run main-window commands that are not in place yet.
    for (QPushButton* button : {Button1, Restore, Add, SaveAll, Delta})
        button->setEnabled(false);
}

void ParametersWindow::FillGrid() {
    StringGrid1->setColumnWidth(0, 80);
    StringGrid1->setColumnWidth(1, 2048);
    const QBrush headingBrush = palette().button();
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        auto* label = new QTableWidgetItem(QString::fromLatin1(GridLabels[row]));
        auto* value = new QTableWidgetItem(row == 0 ? QStringLiteral("Value") : QString());
        for (QTableWidgetItem* item : {label, value}) {
            item->setFlags(row == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (row == 0) item->setBackground(headingBrush);
        }
        StringGrid1->setItem(row, 0, label);
        StringGrid1->setItem(row, 1, value);
    }
}

void ParametersWindow::FillLists() {
    AddItems(ComboBox7, {"Mod 10000 + 6000", "Mod 16000", "Div x", "=15999"});
    ComboBox7->setCurrentIndex(0);
    ComboBox6->addItem(QStringLiteral("Default"));
    ComboBox6->setCurrentIndex(0);
    AddItems(ComboBox5, {"Z<-Z^2+C(Normal)", "Z<-Z^3+C", "Z<-Z^4+C", "Z<-Z^8+C", "Z<-Z^2+C^2",
                         "Z<-Z^3+C^2", "Z<-Z^4+C^2", "Z<-Z^8+C^2"});
    ComboBox5->setCurrentIndex(0);
    AddItems(ComboBox4, {"Iteractions", "Real^2", "Imaginary^2", "R.^2+I.^2 (mod)",
                         "Iteractions*mod", "Iteractions+mod", "Internal mod"});
    ComboBox4->setCurrentIndex(0);
    AddItems(ComboBox3, {"Very High", "High", "Medium", "Low", "Background"});
    ComboBox3->setCurrentIndex(1);
    AddItems(ComboBox2, {"None", "Normal", "Turbo"});
    ComboBox2->setCurrentIndex(1);
    AddItems(ComboBox1, {"Standard", "Binary", "Smoothness", "Deep Sea", "Leaps", "Grey and Pink",
                         "Logarithmic Leaps", "Sunset", "Black'n'White", "Rainbow", "All Colors",
                         "Plasma", "Laser", "Watercolour", "Amber", "Night Lights", "Raw Values",
                         "B'n'W (high gamma)", "B'n'W (low gamma)"});
    ComboBox1->setCurrentIndex(0);
    // Sorted by character codes; "Standard" stays selected through the sort.
    ComboBox1->model()->sort(0);
}

void ParametersWindow::ShowPlaceholderTexts() {
    // The starting record's texts, until the main window shows the real starting fractal.
    const FractalRecord start = StartingRecord("");
    edName->setText(Text(start.Name));
    edRPoC->setText(Text(start.CenterR));
    edIPoC->setText(Text(start.CenterI));
    edMagnit->setText(Text(start.Magnific));
    edIter->setText(Text(start.Iteract));
    edWidth->setText(Text(start.Width));
    edHeight->setText(Text(start.Height));
    edAspectR->setText(Text(start.Aspect));
    edBailout->setText(Text(start.BailoutText));
    edRealPerturbation->setText(Text(start.PertR));
    edImagPerturbation->setText(Text(start.PertI));
    edComment->setPlainText(Text(start.Comments));
}

void ParametersWindow::ConnectHandlers() {
    connect(TabSet, &QTabBar::currentChanged, this, &ParametersWindow::TabSetClick);
    connect(Format, &QListWidget::currentRowChanged, this, &ParametersWindow::FormatClick);
    connect(edWidth, &SpinEdit::textChanged, this, &ParametersWindow::edWidthChange);
    connect(edHeight, &SpinEdit::textChanged, this, &ParametersWindow::edHeightChange);
    connect(edAspectR, &QLineEdit::textChanged, this, &ParametersWindow::edAspectRChange);
    connect(edIter, &QLineEdit::textChanged, this, &ParametersWindow::edIterChange);
    // clicked comes from the user only; setChecked by the program swaps nothing.
    connect(CheckBox1, &QCheckBox::clicked, this, &ParametersWindow::CheckBox1Click);
    // activated comes from the user only; the program calls ComboBox6Change itself.
    connect(ComboBox6, &QComboBox::activated, this, &ParametersWindow::ComboBox6Change);
    connect(Delta, &QPushButton::clicked, this, &ParametersWindow::DeltaClick);
    connect(Button1, &QPushButton::clicked, this, &ParametersWindow::Button1Click);
    connect(Restore, &QPushButton::clicked, this, &ParametersWindow::RestoreClick);
    connect(Add, &QPushButton::clicked, this, &ParametersWindow::AddClick);
    connect(SaveAll, &QPushButton::clicked, this, &ParametersWindow::SaveAllClick);
    connect(edComment->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { commentChangeEnd_ = position + added; });
    connect(edComment, &QPlainTextEdit::textChanged, this, &ParametersWindow::LimitComment);
}

void ParametersWindow::FormatClick() {
    const int k = Format->currentRow();
    if (k < 1 || k >= static_cast<int>(SizePresets.size())) return; // "Custom" or nothing
    const SizePreset& preset = SizePresets[static_cast<std::size_t>(k)];
    // Each edit the preset rewrites drops its watch once, so that its own change does not
    // select "Custom" again; an edit that already shows the text keeps its watch.
    const QString width = QString::fromLatin1(preset.width);
    if (edWidth->text() != width) {
        WatchWidth = false;
        edWidth->setText(width);
    }
    const QString height = QString::fromLatin1(preset.height);
    if (edHeight->text() != height) {
        WatchHeight = false;
        edHeight->setText(height);
    }
    const QString aspect = QString::fromLatin1(preset.aspect);
    if (edAspectR->text() != aspect) {
        WatchAspect = false;
        edAspectR->setText(aspect);
    }
}

void ParametersWindow::SelectCustomFormat() {
    Format->setCurrentRow(0); // FormatClick follows and, for "Custom", writes nothing
}

void ParametersWindow::edWidthChange() {
    if (WatchWidth)
        SelectCustomFormat();
    else
        WatchWidth = true;
}

void ParametersWindow::edHeightChange() {
    if (WatchHeight)
        SelectCustomFormat();
    else
        WatchHeight = true;
}

void ParametersWindow::edAspectRChange() {
    if (WatchAspect)
        SelectCustomFormat();
    else
        WatchAspect = true;
}

void ParametersWindow::edIterChange() {
    const int iterations = ParseInteger(edIter->text().toLatin1().toStdString()).value_or(0);
    if (iterations < 0) {
        edIter->setText(QStringLiteral("0")); // comes back here and disables ComboBox7
        return;
    }
    if (iterations > IterationsWithoutRule) {
        ComboBox7->setEnabled(true);
        // The divisor the kernel uses for "Div x" at this limit.
        const int divisor = Div(iterations, IterationsWithoutRule) + 1;
        ComboBox7->setItemText(2, QStringLiteral("Divide by %1").arg(divisor));
    } else {
        ComboBox7->setEnabled(false);
    }
}

void ParametersWindow::CheckBox1Click() {
    // In Julia mode the perturbation is the Julia constant: the centre becomes the constant
    // and the old perturbation the new centre. Two clicks restore the texts.
    const QString real = edRPoC->text();
    edRPoC->setText(edRealPerturbation->text());
    edRealPerturbation->setText(real);
    const QString imaginary = edIPoC->text();
    edIPoC->setText(edImagPerturbation->text());
    edImagPerturbation->setText(imaginary);
}

void ParametersWindow::ComboBox6Change() {
    if (mainForm_ == nullptr) return;
    MainWindow& main = *mainForm_;
    if (ComboBox6->currentIndex() < 0 || ComboBox6->currentIndex() > main.CurrentIndex) {
        ComboBox6->setCurrentIndex(main.CurrentIndex);
    }
    const int entry = ComboBox6->currentIndex();
    // Only when the names do not yet reach the current entry is there nothing to show.
    if (entry < 0 || !main.FractalList.Filled(entry)) return;
    main.CurrentFractal = main.FractalList[entry];

    const FractalRecord& record = main.CurrentFractal;
    const std::array<QString, 20> values{Text(record.Name),
                                         Text(record.CenterR),
                                         Text(record.CenterI),
                                         Text(record.Magnific),
                                         Text(record.Optimiz),
                                         Text(record.Iteract),
                                         Text(record.Over16000),
                                         Text(record.Width),
                                         Text(record.Height),
                                         Text(record.Aspect),
                                         Text(record.Priority),
                                         record.Julia != 0 ? QStringLiteral("True")
                                                           : QStringLiteral("False"),
                                         Text(record.Colors),
                                         Text(record.BailoutText),
                                         Text(record.PertR),
                                         Text(record.PertI),
                                         Text(record.ColorsBy),
                                         Text(record.Formula),
                                         OneLine(Text(record.Comments)),
                                         Text(record.Time)};
    for (std::size_t n = 0; n < values.size(); ++n) {
        StringGrid1->item(static_cast<int>(n) + 1, 1)->setText(values[n]);
    }
}

void ParametersWindow::TabSetClick() {
    Notebook->setCurrentIndex(TabSet->currentIndex());
}

// The commands behind these buttons (corner coordinates, default and restored values, list
// files) are not in place yet; the buttons stay disabled until they are.
void ParametersWindow::DeltaClick() {}
void ParametersWindow::Button1Click() {}
void ParametersWindow::RestoreClick() {}
void ParametersWindow::AddClick() {}
void ParametersWindow::SaveAllClick() {}

void ParametersWindow::LimitComment() {
    QTextDocument* document = edComment->document();
    const int length = document->characterCount() - 1; // without the closing paragraph mark
    const int excess = length - CommentLimit;
    if (excess <= 0) return;
    // Cut the end of what was just typed or pasted, so the text before and after it stays.
    const int end = std::clamp(commentChangeEnd_, excess, length);
    QTextCursor cursor(document);
    cursor.setPosition(end - excess);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void ParametersWindow::SetComboText(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!combo->isEditable()) {
        // A drop-down list can only show one of its items.
        if (index >= 0) combo->setCurrentIndex(index);
        return;
    }
    if (index >= 0) {
        combo->setCurrentIndex(index);
        combo->setEditText(text); // also when the item was already selected but the edit differs
    } else {
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}
