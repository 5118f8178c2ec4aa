// The Parameters window: its controls on four pages, the size presets, the iteration-limit
// bookkeeping, the Julia swap and the List page's view of a list entry.
#include "gui/windows/ParametersWindow.h"

#include "core/engine/ChoiceLists.h"
#include "core/engine/EngineLimits.h"
#include "core/engine/IntegerMath.h"
#include "core/engine/NumberText.h"
#include "core/engine/Palette.h"
#include "core/record/FractalList.h"
#include "gui/RecordText.h"
#include "gui/WindowFonts.h"
#include "gui/document/FractalDocument.h"
#include "gui/widgets/ControlPlace.h"
#include "gui/widgets/RecordGrid.h"
#include "gui/widgets/SpinEdit.h"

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
#include <QSignalBlocker>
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
// FormAreaHeight is the content height handed to FloatingWindow; the page stack gets what is left
// after the 2-pixel border and the tab bar, 293 - 2 - 21 = 270 pixels.
constexpr int FormAreaHeight = 293;
constexpr int TabSetHeight = 21;

// Iteration limits above this need a rule for the colour index (overflowRuleBox).
constexpr int IterationsWithoutRule = LargestColorCount;

// One row of the preset list; the three texts are written as they stand into the width, height and
// aspect edits.
struct SizePreset {
    const char* item;
    const char* width; // nullptr for "Custom", which writes nothing
    const char* height;
    const char* aspect;
};

// The size preset list: its items, in order, and the texts each preset writes.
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

// No layout manages these widgets, so adjustSize gives the label the size of its text at the fixed
// position.
QLabel* AddLabel(QWidget* parent, const char* text, int x, int y) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, int x, int y, int width, int height) {
    auto* edit = Place(new QLineEdit(parent), {x, y, width, height});
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// An editable drop-down: the user may type any text. Typed texts are never added to the items,
// and the completion is case-sensitive so that a typed text is never changed into an item
// that differs from it only in case (the Start command matches texts case-sensitively).
QComboBox* AddEditableCombo(QWidget* parent, const char* name, int x, int y, int width,
                            int height) {
    auto* combo = Place(new QComboBox(parent), {x, y, width, height});
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // Typed texts stay in the edit only; the item list keeps the core's choices and nothing else.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return combo;
}

QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, int x, int y,
                       int width, int height) {
    auto* button =
        Place(new QPushButton(QString::fromLatin1(caption), parent), {x, y, width, height});
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A list's items from its table in the core.
template <class Choices> void AddItems(QComboBox* combo, const Choices& choices) {
    // Items are added in the table's order, so an item's index is its place in the core's list.
    for (const auto& choice : choices)
        combo->addItem(FromRecordText(choice.Text));
}

} // namespace

// Order matters: the pages are built, the lists filled and the starting texts shown before
// connectHandlers, so none of that setup selects Custom, swaps the Julia texts or tells the
// document of an edit.
ParametersWindow::ParametersWindow(QWidget* parent)
    : FloatingWindow(QStringLiteral("Parameters"), ClientWidth, FormAreaHeight, parent) {
    setObjectName(QStringLiteral("parametersWindow"));
    setCaptionTextColour(Qt::white);
    setFont(ArialFont(12, false));
    // The inner width is 258 pixels, the content width less the one-pixel border on each side.
    const int inner = ClientWidth - 2;
    const int pageHeight = FormAreaHeight - 2 - TabSetHeight;

    pageStack = Place(new QStackedWidget(contentFrame()), {1, 1, inner, pageHeight});
    pageStack->setObjectName(QStringLiteral("pageStack"));
    pageTabs = Place(new QTabBar(contentFrame()), {1, 1 + pageHeight, inner, TabSetHeight});
    pageTabs->setObjectName(QStringLiteral("pageTabs"));
    pageTabs->setShape(QTabBar::RoundedSouth);
    pageTabs->setExpanding(false);
    pageTabs->setDrawBase(false);

    const std::array<void (ParametersWindow::*)(QWidget*), 4> creators{
        &ParametersWindow::createMainPage, &ParametersWindow::createLayoutPage,
        &ParametersWindow::createAdvancedPage, &ParametersWindow::createListPage};
    const std::array<const char*, 4> pageNames{"Main", "Layout", "Advanced", "List"};
    for (std::size_t n = 0; n < creators.size(); ++n) {
        auto* page = new QWidget;
        // The page's object name is its tab name in lower case plus "Page", for example
        // "layoutPage".
        page->setObjectName(QString::fromLatin1(pageNames[n]).toLower() + QStringLiteral("Page"));
        (this->*creators[n])(page);
        pageStack->addWidget(page);
        pageTabs->addTab(QString::fromLatin1(pageNames[n]));
    }

    pageTabs->setCurrentIndex(0);
    pageStack->setCurrentIndex(0);
    // From now on, a change to width, height or aspect that no preset made selects "Custom".
    watchHeight = watchWidth = watchAspect = true;
    // Row 0 is "Custom", selected while applySizePreset is still unconnected, so nothing is
    // written.
    sizePresetList->setCurrentRow(0);
    fillLists();
    showPlaceholderTexts();
    connectHandlers();
    // The placeholder texts were set before the iteration edit was connected, so the box is
    // brought in line with them here.
    updateOverflowRuleBox(); // overflowRuleBox follows the iteration text from the start
}

void ParametersWindow::createMainPage(QWidget* page) {
    auto* box =
        Place(new QGroupBox(QStringLiteral("Image Main Parameters"), page), {4, 4, 249, 261});
    box->setObjectName(QStringLiteral("mainParametersGroup"));
    AddLabel(box, "Title", 12, 24);
    nameEdit = AddEdit(box, "nameEdit", 64, 20, 177, 22);
    AddLabel(box, "Real part of center", 12, 45);
    centreRealEdit = AddEdit(box, "centreRealEdit", 12, 60, 229, 22);
    AddLabel(box, "Imaginary part of center", 12, 89);
    centreImaginaryEdit = AddEdit(box, "centreImaginaryEdit", 12, 104, 229, 22);
    AddLabel(box, "Magnification", 12, 133);
    magnificationEdit = AddEdit(box, "magnificationEdit", 12, 148, 229, 22);
    AddLabel(box, "Iteractions", 12, 180);
    iterationsEdit = AddEdit(box, "iterationsEdit", 84, 176, 157, 22);
    AddLabel(box, "If >16000", 12, 208);
    overflowRuleBox = AddEditableCombo(box, "overflowRuleBox", 84, 204, 157, 23);
    juliaModeBox = Place(new QCheckBox(QStringLiteral("Julia mode"), box), {16, 236, 89, 17});
    juliaModeBox->setObjectName(QStringLiteral("juliaModeBox"));
    cornerCoordinatesButton =
        AddButton(box, "cornerCoordinatesButton", "Delta Coordinates", 132, 232, 109, 25);
}

void ParametersWindow::createLayoutPage(QWidget* page) {
    auto* box = Place(new QGroupBox(QStringLiteral("Image Layout"), page), {4, 4, 121, 233});
    box->setObjectName(QStringLiteral("layoutGroup"));
    const auto addSpinEdit = [box](const char* name, int y) {
        auto* spin = Place(new SpinEdit(box), {8, y, 105, 24});
        spin->setObjectName(QString::fromLatin1(name));
        // The width and height spin edits take 10 to 4000 in steps of 10.
        spin->setLimits(10, 4000);
        spin->setIncrement(10);
        return spin;
    };
    AddLabel(box, "Width", 8, 17);
    widthEdit = addSpinEdit("widthEdit", 32);
    AddLabel(box, "Height", 8, 61);
    heightEdit = addSpinEdit("heightEdit", 76);
    AddLabel(box, "Aspect Ratio", 8, 105);
    aspectRatioEdit = AddEdit(box, "aspectRatioEdit", 8, 120, 105, 22);
    AddLabel(box, "Priority", 8, 145);
    priorityBox = AddEditableCombo(box, "priorityBox", 8, 160, 105, 23);
    AddLabel(box, "Optimization", 8, 189);
    optimisationBox = AddEditableCombo(box, "optimisationBox", 8, 204, 105, 23);

    sizePresetList = Place(new QListWidget(page), {128, 4, 121, 229});
    sizePresetList->setObjectName(QStringLiteral("sizePresetList"));
    sizePresetList->setFont(ArialFont(11, false)); // all fifteen presets in view without scrolling
    for (const SizePreset& preset : SizePresets)
        sizePresetList->addItem(QString::fromLatin1(preset.item));

    AddLabel(page, "Colors", 8, 245);
    paletteBox = AddEditableCombo(page, "paletteBox", 60, 240, 189, 24);
}

void ParametersWindow::createAdvancedPage(QWidget* page) {
    auto* box = Place(new QGroupBox(QStringLiteral("Advanced "), page), {4, 4, 249, 265});
    box->setObjectName(QStringLiteral("advancedGroup"));
    AddLabel(box, "Real part of Perturbation", 8, 21);
    perturbationRealEdit = AddEdit(box, "perturbationRealEdit", 8, 36, 233, 21);
    AddLabel(box, "Imaginary part of Perturbation", 8, 61);
    perturbationImaginaryEdit = AddEdit(box, "perturbationImaginaryEdit", 8, 76, 233, 21);
    AddLabel(box, "Bailout value", 8, 107);
    bailoutEdit = AddEdit(box, "bailoutEdit", 112, 104, 129, 21);
    AddLabel(box, "Apply colors by", 8, 133);
    colourRuleBox = AddEditableCombo(box, "colourRuleBox", 112, 128, 129, 24);
    AddLabel(box, "Formula", 8, 161);
    formulaBox = AddEditableCombo(box, "formulaBox", 112, 156, 129, 24);
    // The formula texts are the longest in the window's narrowest combo boxes.
    for (QComboBox* combo : {colourRuleBox, formulaBox})
        combo->setFont(ArialFont(11, false));
    AddLabel(box, "Comments", 8, 181);
    commentsEdit = Place(new QPlainTextEdit(box), {8, 196, 233, 65});
    commentsEdit->setObjectName(QStringLiteral("commentsEdit"));
    commentsEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ParametersWindow::createListPage(QWidget* page) {
    // A plain, non-editable drop-down: its items are the list entries' names, shown by the
    // document through showListNames.
    listEntryBox = Place(new QComboBox(page), {4, 8, 249, 24});
    listEntryBox->setObjectName(QStringLiteral("listEntryBox"));

    listEntryGrid = Place(new RecordGrid(page), {4, 36, 249, 205});
    listEntryGrid->setObjectName(QStringLiteral("listEntryGrid"));

    defaultValuesButton = AddButton(page, "defaultValuesButton", "Default", 4, 244, 57, 21);
    restoreValuesButton = AddButton(page, "restoreValuesButton", "Restore", 64, 244, 61, 21);
    restoreValuesButton->setToolTip(QStringLiteral("Restore these values for the next image"));
    addListButton = AddButton(page, "addListButton", "Add list", 128, 244, 61, 21);
    saveListButton = AddButton(page, "saveListButton", "Save list", 192, 244, 61, 21);
}

void ParametersWindow::fillLists() {
    AddItems(overflowRuleBox, OverflowRuleChoices);
    overflowRuleBox->setCurrentIndex(0);
    listEntryBox->addItem(QStringLiteral("Default"));
    listEntryBox->setCurrentIndex(0);
    AddItems(formulaBox, FormulaChoices);
    formulaBox->setCurrentIndex(0);
    AddItems(colourRuleBox, ColourRuleChoices);
    colourRuleBox->setCurrentIndex(0);
    AddItems(priorityBox, PriorityChoices);
    // Priority and optimisation start at their second item; the other lists start at their first.
    priorityBox->setCurrentIndex(1);
    AddItems(optimisationBox, OptimisationChoices);
    optimisationBox->setCurrentIndex(1);
    for (const std::string_view name : PaletteNames())
        paletteBox->addItem(FromRecordText(name));
    paletteBox->setCurrentIndex(0);
    // Sorted by character codes; "Standard" stays selected through the sort.
    paletteBox->model()->sort(0);
}

void ParametersWindow::showPlaceholderTexts() {
    // The starting record's texts, until the main window shows the real starting fractal.
    showRecord(StartingRecord(""));
}

// Reads every control as record text; a drop-down gives its current text, which may be a typed
// text that is none of its items.
ParameterTexts ParametersWindow::parameterTexts() const {
    ParameterTexts t;
    t.Optimization = ToRecordText(optimisationBox->currentText());
    t.Iterations = ToRecordText(iterationsEdit->text());
    t.Colors = ToRecordText(paletteBox->currentText());
    t.CenterRe = ToRecordText(centreRealEdit->text());
    t.CenterIm = ToRecordText(centreImaginaryEdit->text());
    t.Magnification = ToRecordText(magnificationEdit->text());
    t.Width = ToRecordText(widthEdit->text());
    t.Height = ToRecordText(heightEdit->text());
    t.Bailout = ToRecordText(bailoutEdit->text());
    t.PerturbRe = ToRecordText(perturbationRealEdit->text());
    t.PerturbIm = ToRecordText(perturbationImaginaryEdit->text());
    t.Priority = ToRecordText(priorityBox->currentText());
    t.Aspect = ToRecordText(aspectRatioEdit->text());
    t.ColorsBy = ToRecordText(colourRuleBox->currentText());
    t.Over16000 = ToRecordText(overflowRuleBox->currentText());
    t.Formula = ToRecordText(formulaBox->currentText());
    t.Julia = juliaModeBox->isChecked();
    t.Comments = recordComments();
    return t;
}

// Only these four fields are rewritten, and only where the taken text differs, so an edit the user
// typed stays untouched otherwise; a rewritten width or height fires its textChanged and, with its
// watch on, selects "Custom".
void ParametersWindow::showCorrectedTexts(const ParameterTexts& typed,
                                          const ParameterTexts& taken) {
    if (taken.Iterations != typed.Iterations)
        iterationsEdit->setText(FromRecordText(taken.Iterations));
    if (taken.Width != typed.Width) widthEdit->setText(FromRecordText(taken.Width));
    if (taken.Height != typed.Height) heightEdit->setText(FromRecordText(taken.Height));
    if (taken.Bailout != typed.Bailout) bailoutEdit->setText(FromRecordText(taken.Bailout));
}

// Signals stay on for every control but the Julia box, so the name and comment edits tell the
// document, a changed size selects "Custom" when watched, and the iteration text updates
// overflowRuleBox before its rule is looked up.
void ParametersWindow::showRecord(const FractalRecord& record) {
    const ParameterTexts t = TextsFromRecord(record);
    // The iteration text comes before its overflow rule: it renames "Divide by N".
    nameEdit->setText(FromRecordText(record.Name.Get()));
    centreRealEdit->setText(FromRecordText(t.CenterRe));
    centreImaginaryEdit->setText(FromRecordText(t.CenterIm));
    magnificationEdit->setText(FromRecordText(t.Magnification));
    setComboText(optimisationBox, FromRecordText(t.Optimization));
    iterationsEdit->setText(FromRecordText(t.Iterations));
    setComboText(overflowRuleBox, FromRecordText(t.Over16000));
    widthEdit->setText(FromRecordText(t.Width));
    heightEdit->setText(FromRecordText(t.Height));
    aspectRatioEdit->setText(FromRecordText(t.Aspect));
    setComboText(priorityBox, FromRecordText(t.Priority));
    {
        // setChecked never emits clicked, so no swap happens anyway; the blocker also keeps
        // toggled and stateChanged quiet for any other receiver.
        const QSignalBlocker blocker(juliaModeBox);
        juliaModeBox->setChecked(t.Julia);
    }
    setComboText(paletteBox, FromRecordText(t.Colors));
    bailoutEdit->setText(FromRecordText(t.Bailout));
    perturbationRealEdit->setText(FromRecordText(t.PerturbRe));
    perturbationImaginaryEdit->setText(FromRecordText(t.PerturbIm));
    setComboText(colourRuleBox, FromRecordText(t.ColorsBy));
    setComboText(formulaBox, FromRecordText(t.Formula));
    commentsEdit->setPlainText(CommentsFromRecord(t.Comments));
}

std::string ParametersWindow::recordName() const {
    return ToRecordText(nameEdit->text());
}

std::string ParametersWindow::recordComments() const {
    return CommentsToRecord(commentsEdit->toPlainText());
}

ParametersWindow::ViewTexts ParametersWindow::viewTexts() const {
    // Centre real, centre imaginary, magnification and aspect ratio, in that order, as the edits
    // hold them.
    return {ToRecordText(centreRealEdit->text()), ToRecordText(centreImaginaryEdit->text()),
            ToRecordText(magnificationEdit->text()), ToRecordText(aspectRatioEdit->text())};
}

void ParametersWindow::showCentre(std::string_view real, std::string_view imaginary) {
    centreRealEdit->setText(FromRecordText(real));
    centreImaginaryEdit->setText(FromRecordText(imaginary));
}

void ParametersWindow::showMagnification(std::string_view magnification) {
    magnificationEdit->setText(FromRecordText(magnification));
}

// Hands the document the typed name, comments and selected entry first, then connects both ways;
// call it once per document, because every call adds another copy of each connection.
void ParametersWindow::showDocument(FractalDocument& document) {
    document.takeTypedNameAndComments(recordName(), recordComments());
    document.takeSelectedEntry(currentListEntry());
    connect(this, &ParametersWindow::nameAndCommentsEdited, &document,
            &FractalDocument::takeTypedNameAndComments);
    connect(this, &ParametersWindow::listSelectionChanged, &document,
            &FractalDocument::takeSelectedEntry);
    connect(this, &ParametersWindow::listEntryChosen, &document, &FractalDocument::chooseListEntry);
    connect(&document, &FractalDocument::recordShown, this, &ParametersWindow::showRecord);
    connect(&document, &FractalDocument::nameAndCommentsShown, this,
            [this](const std::string& name, const std::string& comments) {
                showNameAndComments(name, comments);
            });
    connect(&document, &FractalDocument::listNamesShown, this, &ParametersWindow::showListNames);
    connect(&document, &FractalDocument::listEntryRenamed, this,
            [this](int index, const std::string& name) { setListEntryName(index, name); });
    connect(&document, &FractalDocument::listEntrySelected, this,
            [this](int index) { selectListEntry(index); });
    connect(&document, &FractalDocument::listEntryShown, this, &ParametersWindow::showInGrid);
}

// Each setText fires nameAndCommentsEdited; the comments go first, so the last of the two signals
// carries the new name and the new comments together.
void ParametersWindow::showNameAndComments(std::string_view name, std::string_view comments) {
    commentsEdit->setPlainText(CommentsFromRecord(comments));
    nameEdit->setText(FromRecordText(name));
}

// Programmatic selections are not the user's: they must not signal a choice.
void ParametersWindow::showListNames(const ::FractalList& list, int currentIndex) {
    // Entries up to currentIndex are written: an existing item is renamed, the item just past the
    // end is appended, and items after currentIndex keep their texts.
    const QSignalBlocker blocker(listEntryBox);
    for (int i = 0; i <= currentIndex; ++i) {
        if (!list.Filled(i)) continue; // (entries up to the current one are always filled)
        const QString name = FromRecordText(list[i].Name.Get());
        if (i < listEntryBox->count())
            listEntryBox->setItemText(i, name);
        else if (i == listEntryBox->count())
            listEntryBox->addItem(name);
    }
    listEntryBox->setCurrentIndex(currentIndex);
    // The blocker stopped currentIndexChanged, so the selection is told once here, with the index
    // the box actually shows.
    emit listSelectionChanged(listEntryBox->currentIndex());
}

void ParametersWindow::setListEntryName(int index, std::string_view name) {
    const QSignalBlocker blocker(listEntryBox);
    listEntryBox->setItemText(index, FromRecordText(name));
}

// Returns the index the box reports after the change, which the caller should use instead of the
// one it asked for.
int ParametersWindow::selectListEntry(int index) {
    const QSignalBlocker blocker(listEntryBox);
    listEntryBox->setCurrentIndex(index);
    emit listSelectionChanged(listEntryBox->currentIndex());
    return listEntryBox->currentIndex();
}

int ParametersWindow::currentListEntry() const {
    return listEntryBox->currentIndex();
}

void ParametersWindow::setListCommandEnabled(ListCommand command, bool enabled) {
    QPushButton* button = nullptr;
    // A command without a case leaves button null and changes nothing.
    switch (command) {
    case ListCommand::DefaultValues:
        button = defaultValuesButton;
        break;
    case ListCommand::RestoreOldValues:
        button = restoreValuesButton;
        break;
    case ListCommand::AddList:
        button = addListButton;
        break;
    case ListCommand::SaveList:
        button = saveListButton;
        break;
    }
    if (button) button->setEnabled(enabled);
}

void ParametersWindow::connectHandlers() {
    connect(pageTabs, &QTabBar::currentChanged, this, &ParametersWindow::showSelectedPage);
    connect(sizePresetList, &QListWidget::currentRowChanged, this,
            &ParametersWindow::applySizePreset);
    connect(widthEdit, &SpinEdit::textChanged, this, &ParametersWindow::widthTextChanged);
    connect(heightEdit, &SpinEdit::textChanged, this, &ParametersWindow::heightTextChanged);
    connect(aspectRatioEdit, &QLineEdit::textChanged, this,
            &ParametersWindow::aspectRatioTextChanged);
    connect(iterationsEdit, &QLineEdit::textChanged, this,
            &ParametersWindow::updateOverflowRuleBox);
    // clicked comes from the user only; setChecked by the program swaps nothing.
    connect(juliaModeBox, &QCheckBox::clicked, this, &ParametersWindow::swapCentreAndPerturbation);
    // activated comes from the user only; the program shows entries itself.
    connect(listEntryBox, &QComboBox::activated, this, &ParametersWindow::listEntryChosen);
    // Fires for the user's picks; the program's own selections run under a signal blocker and emit
    // listSelectionChanged themselves.
    connect(listEntryBox, &QComboBox::currentIndexChanged, this,
            &ParametersWindow::listSelectionChanged);
    connect(cornerCoordinatesButton, &QPushButton::clicked, this,
            &ParametersWindow::cornerCoordinatesRequested);
    connect(defaultValuesButton, &QPushButton::clicked, this,
            &ParametersWindow::defaultValuesRequested);
    connect(restoreValuesButton, &QPushButton::clicked, this,
            &ParametersWindow::restoreOldValuesRequested);
    connect(addListButton, &QPushButton::clicked, this, &ParametersWindow::addListRequested);
    connect(saveListButton, &QPushButton::clicked, this, &ParametersWindow::saveListRequested);
    // Remembers where the last change ended: a paste of 5 characters at position 10 ends at 15;
    // limitCommentLength cuts back from there.
    connect(commentsEdit->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { commentChangeEnd_ = position + added; });
    // Connected before tellNameAndComments: Qt calls slots in connection order, so the text is cut
    // before it is told.
    connect(commentsEdit, &QPlainTextEdit::textChanged, this,
            &ParametersWindow::limitCommentLength);
    // After the comment is cut to its limit: what is told is what a record would store.
    const auto tellNameAndComments = [this] {
        emit nameAndCommentsEdited(recordName(), recordComments());
    };
    connect(nameEdit, &QLineEdit::textChanged, this, tellNameAndComments);
    connect(commentsEdit, &QPlainTextEdit::textChanged, this, tellNameAndComments);
}

// Row k of the list is SizePresets[k]; row 5, for example, writes "320", "200" and
// "0.8333333333333".
void ParametersWindow::applySizePreset() {
    const int k = sizePresetList->currentRow();
    if (k < 1 || k >= static_cast<int>(SizePresets.size())) return; // "Custom" or nothing
    const SizePreset& preset = SizePresets[static_cast<std::size_t>(k)];
    // Each edit the preset rewrites drops its watch once, so that its own change does not
    // select "Custom" again; an edit that already shows the text keeps its watch.
    const QString width = QString::fromLatin1(preset.width);
    // From width "640", height "400", choosing "640 x 480 Square" leaves the width and its watch
    // alone, drops the height's watch, and heightTextChanged then turns it back on without
    // selecting "Custom".
    if (widthEdit->text() != width) {
        watchWidth = false;
        widthEdit->setText(width);
    }
    const QString height = QString::fromLatin1(preset.height);
    if (heightEdit->text() != height) {
        watchHeight = false;
        heightEdit->setText(height);
    }
    const QString aspect = QString::fromLatin1(preset.aspect);
    if (aspectRatioEdit->text() != aspect) {
        watchAspect = false;
        aspectRatioEdit->setText(aspect);
    }
}

// When row 0 is already current, setCurrentRow emits nothing, so repeated edits cost nothing.
void ParametersWindow::selectCustomSize() {
    sizePresetList->setCurrentRow(0); // applySizePreset follows and, for "Custom", writes nothing
}

// A change the preset made finds its watch off and only turns it back on; any later change selects
// "Custom".
void ParametersWindow::widthTextChanged() {
    if (watchWidth)
        selectCustomSize();
    else
        watchWidth = true;
}

void ParametersWindow::heightTextChanged() {
    if (watchHeight)
        selectCustomSize();
    else
        watchHeight = true;
}

void ParametersWindow::aspectRatioTextChanged() {
    if (watchAspect)
        selectCustomSize();
    else
        watchAspect = true;
}

void ParametersWindow::updateOverflowRuleBox() {
    // Text that does not parse as an integer counts as 0, which is within the limit and disables
    // the box.
    const int iterations = ParseInteger(ToRecordText(iterationsEdit->text())).value_or(0);
    if (iterations < 0) {
        iterationsEdit->setText(
            QStringLiteral("0")); // comes back here and disables overflowRuleBox
        return;
    }
    // The divisor item is renamed in place at index 2, so showRecord must set the iteration text
    // before looking up the overflow rule by its text.
    if (iterations > IterationsWithoutRule) {
        overflowRuleBox->setEnabled(true);
        // The divisor the kernel uses for "Div x" at this limit.
        const int divisor = Div(iterations, IterationsWithoutRule) + 1;
        overflowRuleBox->setItemText(2, QStringLiteral("Divide by %1").arg(divisor));
    } else {
        overflowRuleBox->setEnabled(false);
    }
}

void ParametersWindow::swapCentreAndPerturbation() {
    // In Julia mode the perturbation is the Julia constant: the centre becomes the constant
    // and the old perturbation the new centre. Two clicks restore the texts.
    const QString real = centreRealEdit->text();
    centreRealEdit->setText(perturbationRealEdit->text());
    perturbationRealEdit->setText(real);
    const QString imaginary = centreImaginaryEdit->text();
    centreImaginaryEdit->setText(perturbationImaginaryEdit->text());
    perturbationImaginaryEdit->setText(imaginary);
}

void ParametersWindow::showInGrid(const FractalRecord& record) {
    listEntryGrid->showRecord(record);
}

void ParametersWindow::showSelectedPage() {
    pageStack->setCurrentIndex(pageTabs->currentIndex());
}

void ParametersWindow::limitCommentLength() {
    QTextDocument* document = commentsEdit->document();
    // characterCount includes the closing paragraph separator: "abc" counts 4, so length is 3.
    const int length = document->characterCount() - 1; // without the closing paragraph mark
    const int excess = length - CommentLimit;
    if (excess <= 0) return;
    // Cut the end of what was just typed or pasted, so the text before and after it stays.
    const int end = std::clamp(commentChangeEnd_, excess, length);
    QTextCursor cursor(document);
    cursor.setPosition(end - excess);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // The removal fires textChanged again; that second call finds no excess and returns at once.
    cursor.removeSelectedText();
}

void ParametersWindow::setComboText(QComboBox* combo, const QString& text) {
    // Exact and case-sensitive, so "standard" never selects an item "Standard".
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
        // A text that is none of the items leaves no item selected and shows the text in the edit,
        // as the user might have typed it.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}
