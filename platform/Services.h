#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QString>

#include <vector>
#include <optional>

class QFileDialog;
class QPrinter;
class QWidget;

namespace vexlo {

// A file-open dialog's settings and outcome, as the window's layout gives them.
class OpenDialog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QString Filter = QStringLiteral("text files|*.txt"); // description|pattern pairs
    QString DefaultExt = QStringLiteral("txt");
    QString FileName;
};

// How a saved text is written: UTF-8 with LF, or for Windows programs Windows-1252 with CR LF.
enum class TextEncoding { Utf8, Windows1252 };

// A file-save dialog's outcome: the file and the encoding chosen in it.
struct SaveChoice {
    QString FileName; // in: the name suggested
    TextEncoding Encoding = TextEncoding::Utf8;
};

// What the window's handlers ask of the desktop. Tests answer them with a fake.
class Services {
public:
    virtual ~Services() = default;
    // A box with one OK button and no icon, above the main window and centred on it; the main
    // window stays usable. A box under the same caption that is still open closes: never two of
    // one kind. Returns once the box is closed.
    virtual void messageBox(const QString& text, const QString& caption) = 0;
    // The same box, as one of a group of notices (those about one tab's rows), which closes with
    // its group.
    virtual void notice(const QString& text, const QString& caption, int group) = 0;
    // Closes every box of the group that is still open.
    virtual void closeNotices(int group) = 0;
    // A question with Yes and No (question icon, Yes the default). Escape or closing means No.
    virtual bool askYesNo(const QString& text) = 0;
    // A line of text asked for under a caption and a label; nothing when cancelled.
    virtual std::optional<QString> askText(const QString& caption, const QString& label) = 0;
    // Lets the user choose a file; true with dialog.FileName set, false when cancelled.
    virtual bool executeOpenDialog(OpenDialog& dialog) = 0;
    // Lets the user choose where to save a text and how to encode it; false when cancelled.
    virtual bool executeSaveDialog(SaveChoice& choice) = 0;
    // Lets the user choose a printer and its settings (Qt's print dialog); false when cancelled.
    virtual bool executePrintDialog(QPrinter& printer) = 0;
    // Hands a link to the desktop's default mail program or browser; false when the desktop has
    // none to hand it to (what the desktop's program then does is not known).
    virtual bool openLink(const QString& link) = 0;
    // An error box with an error icon under the application's title.
    virtual void showError(const QString& text) = 0;
};

// The real dialogs.
class QtServices : public Services {
public:
    explicit QtServices(QWidget* window) : window_(window) {}
    ~QtServices() override;
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;
    void messageBox(const QString& text, const QString& caption) override;
    void notice(const QString& text, const QString& caption, int group) override;
    void closeNotices(int group) override;
    bool askYesNo(const QString& text) override;
    std::optional<QString> askText(const QString& caption, const QString& label) override;
    bool executeOpenDialog(OpenDialog& dialog) override;
    bool executeSaveDialog(SaveChoice& choice) override;
    bool executePrintDialog(QPrinter& printer) override;
    bool openLink(const QString& link) override;
    void showError(const QString& text) override;

    // The Qt form of a "description|pattern|..." filter: "description (pattern)" entries.
    static QStringList qtFilters(const QString& filter);

private:
    void showBox(const QString& text, const QString& caption, int group);

    QWidget* window_;
    QPointer<QFileDialog> openDialog_;  // made at the first open, a child of the window
    bool questionIconsLooked_ = false;  // the question box's icons looked for in the icon themes
    struct OpenBox {
        QPointer<QMessageBox> box;
        int group; // a notice's group, -1 for a plain box
    };
    std::vector<OpenBox> boxes_; // the boxes open, oldest first
};

// The caption of the error box, and the name shown for the program.
QString applicationTitle();
// Where the program keeps its one setting, the folder of the last opened file: the desktop's
// standard place for settings (~/.config/Vexlo/Vexlo_resultat.conf; on Windows the registry,
// HKEY_CURRENT_USER\Software\Vexlo\Vexlo_resultat).
QSettings programSettings();

} // namespace vexlo
