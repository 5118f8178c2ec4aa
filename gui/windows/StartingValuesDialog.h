// The Starting Values dialog: a list of the fractal files ("*.mnd") of one directory. OK
// chooses the selected file, "None" (also Escape) chooses the built-in values, and closing the
// window chooses nothing. The main window keeps the choice in the settings file.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class StartingValuesDialog : public QDialog {
    Q_OBJECT

public:
    explicit StartingValuesDialog(QWidget* parent = nullptr);

    // The result of a dialog closed through its window frame: neither OK nor "None".
    static constexpr int ClosedWithoutChoice = 2;

    // Lists the fractal files of a directory, none selected (so OK is disabled).
    void listFractalFilesIn(const QString& directory);
    // The full path of the selected file, or nothing.
    QString selectedPath() const;

    QLabel* promptLabel;
    QListWidget* fractalFileList;
    QPushButton* okButton;
    QPushButton* noneButton;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateOkButton();

    QString directory_;
};
