// The Starting Values dialog's controls and its three ways out.
#include "gui/windows/StartingValuesDialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

StartingValuesDialog::StartingValuesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("startingValuesDialog"));
    setWindowTitle(QStringLiteral("Starting Values"));
    // A fixed dialog frame. It stays above the floating windows, which stay above everything
    // else, so that none of them covers it while it waits for an answer.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    promptLabel = new QLabel(QStringLiteral("Select a fractal to start with."), this);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    fractalFileList = new QListWidget(this);
    fractalFileList->setObjectName(QStringLiteral("fractalFileList"));
    fractalFileList->setMinimumSize(220, 180);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setEnabled(false);
    noneButton = new QPushButton(QStringLiteral("None"), this);
    noneButton->setObjectName(QStringLiteral("noneButton"));
    noneButton->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(noneButton);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(fractalFileList);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(fractalFileList, &QListWidget::itemSelectionChanged, this,
            &StartingValuesDialog::updateOkButton);
    connect(fractalFileList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    // "None" is the dialog's cancel button: Escape presses it too.
    connect(noneButton, &QPushButton::clicked, this, &QDialog::reject);
}

void StartingValuesDialog::listFractalFilesIn(const QString& directory) {
    directory_ = directory;
    fractalFileList->clear();
    const QStringList names = QDir(directory).entryList(
        {QStringLiteral("*.mnd")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    fractalFileList->addItems(names);
    fractalFileList->setCurrentRow(-1);
    fractalFileList->clearSelection();
    updateOkButton();
}

QString StartingValuesDialog::selectedPath() const {
    const QList<QListWidgetItem*> selected = fractalFileList->selectedItems();
    if (selected.isEmpty()) return {};
    return QDir(directory_).absoluteFilePath(selected.first()->text());
}

void StartingValuesDialog::updateOkButton() {
    okButton->setEnabled(!fractalFileList->selectedItems().isEmpty());
}

void StartingValuesDialog::showEvent(QShowEvent* event) {
    // Centred on the screen, not on the main window.
    if (const QScreen* where = screen()) {
        adjustSize();
        move(where->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void StartingValuesDialog::closeEvent(QCloseEvent* event) {
    // The window frame's close button: neither choice is made.
    event->accept();
    done(ClosedWithoutChoice);
}
