// The layer over the desktop: links it has no program for, the file dialog's remembered folder.
#include "platform/Application.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QTabWidget>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vexlo;

class PlatformDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void linkWithoutAProgramIsRefusedQuietly();
    void fileDialogRemembersTheLastFolder();
    void fileDialogOpenedAgainInOneRun();
    void saveDialogChoosesTheEncoding_data();
    void saveDialogChoosesTheEncoding();
    void printDialogSpeaksSwedish();

private:
    QTemporaryDir settingsHome_;
};

// Settings go to a folder of the test's own, never to the user's. (On Windows they go to the
// registry, which has no such folder: the tests run there in a Wine prefix of their own.)
void PlatformDesktopTest::initTestCase()
{
    QVERIFY(settingsHome_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome_.path());
#ifdef Q_OS_WIN
    programSettings().clear();
#endif
}

namespace {

QStringList logged;

void logMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    logged << text;
}

} // namespace

// A desktop without xdg-open or any other launcher: the link is not taken, and Qt's English
// complaint about it stays out of standard error.
void PlatformDesktopTest::linkWithoutAProgramIsRefusedQuietly()
{
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        qunsetenv(desktop);
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(logMessage);
    QtServices services(nullptr);
    const bool taken = services.openLink(QStringLiteral("https://www.vexlo.example/Forum"));
    const bool mailTaken = services.openLink(QStringLiteral("mailto:support@vexlo.example?subject=VEXLO_RESULTAT"));
    qWarning("the test's own line");
    qInstallMessageHandler(before);
    qputenv("PATH", path);
    QVERIFY(!taken);
    QVERIFY(!mailTaken);
    QCOMPARE(logged, QStringList{QStringLiteral("the test's own line")});
}

// The dialog starts where the last file was chosen, in a later run too, and offers every file
// after the text files.
void PlatformDesktopTest::fileDialogRemembersTheLastFolder()
{
    QTemporaryDir files;
    QVERIFY(QDir(files.path()).mkdir(QStringLiteral("rader")));
    QVERIFY(QDir(files.path()).mkdir(QStringLiteral("andra")));
    const QString folder = QDir(files.filePath(QStringLiteral("rader"))).absolutePath();
    const QString other = QDir(files.filePath(QStringLiteral("andra"))).absolutePath();

    struct Seen {
        QString directory;
        QStringList filters;
        QString filter;
    };
    // Runs the dialog once in a fresh service, as a new run of the program would, typing `file`.
    const auto choose = [](const QString& file, Seen& seen) {
        QWidget window;
        window.show();
        QtServices services(&window);
        QTimer::singleShot(100, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            seen = {QDir(dialog->directory()).absolutePath(), dialog->nameFilters(), dialog->selectedNameFilter()};
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
            static_cast<QDialog*>(dialog)->accept(); // as the Open button does
        });
        OpenDialog settings;
        return services.executeOpenDialog(settings) ? settings.FileName : QString();
    };

    Seen first, second, third;
    QCOMPARE(choose(folder + QStringLiteral("/rader.csv"), first), folder + QStringLiteral("/rader.csv"));
    QCOMPARE(first.filters, (QStringList{"text files (*.txt)", "Alla filer (*)"}));
    QCOMPARE(first.filter, QStringLiteral("text files (*.txt)"));
    QCOMPARE(choose(other + QStringLiteral("/rader.txt"), second), other + QStringLiteral("/rader.txt"));
    QCOMPARE(second.directory, folder);
    choose(folder + QStringLiteral("/x.txt"), third);
    QCOMPARE(third.directory, other);

    // The one setting, in the standard place under the settings folder; on Windows, where the
    // native format is the registry and has no folder, under the current user's software.
#ifdef Q_OS_WIN
    QSettings stored(QStringLiteral("HKEY_CURRENT_USER\\Software\\Vexlo\\Vexlo_resultat"), QSettings::NativeFormat);
#else
    QSettings stored(settingsHome_.filePath(QStringLiteral("Vexlo/Vexlo_resultat.conf")), QSettings::IniFormat);
#endif
    QCOMPARE(stored.allKeys(), QStringList{QStringLiteral("OpenDialog/lastFolder")});
    QCOMPARE(stored.value(QStringLiteral("OpenDialog/lastFolder")).toString(), folder);
}

// Within one run the open dialog is kept: opened again it starts in the last file's folder with
// an empty name field and the same file types, and the settings file is not written again for
// the same folder. Between opens it holds no window of the display's (nor the window's image).
void PlatformDesktopTest::fileDialogOpenedAgainInOneRun()
{
    QTemporaryDir files;
    const QString folder = QDir(files.path()).absolutePath();
    QWidget window;
    window.show();
    QtServices services(&window);
    struct Seen {
        QString directory;
        QString name;
        QStringList filters;
    };
    const auto choose = [&](const QString& file, Seen& seen) {
        QTimer::singleShot(100, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            seen = {QDir(dialog->directory()).absolutePath(), name->text(), dialog->nameFilters()};
            name->setText(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        OpenDialog settings;
        return services.executeOpenDialog(settings) ? settings.FileName : QString();
    };
    Seen first, second;
    QCOMPARE(choose(folder + QStringLiteral("/rader.txt"), first), folder + QStringLiteral("/rader.txt"));
    auto* const kept = window.findChild<QFileDialog*>();
    QVERIFY(kept);
    QVERIFY(!kept->windowHandle());
#ifndef Q_OS_WIN  // the registry, where Windows keeps the setting, tells no time of writing
    const QString stored = settingsHome_.filePath(QStringLiteral("Vexlo/Vexlo_resultat.conf"));
    const QDateTime written = QFileInfo(stored).lastModified();
    QVERIFY(written.isValid());
    {
        QFile file(stored);  // an hour back, so that a write shows even within the same second
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.setFileTime(written.addSecs(-3600), QFileDevice::FileModificationTime));
    }
#endif
    QCOMPARE(choose(folder + QStringLiteral("/andra.txt"), second), folder + QStringLiteral("/andra.txt"));
    QCOMPARE(second.directory, folder);
    QCOMPARE(second.name, QString());
    QCOMPARE(second.filters, first.filters);
    QCOMPARE(window.findChild<QFileDialog*>(), kept);
    QVERIFY(!kept->windowHandle());
#ifndef Q_OS_WIN
    QCOMPARE(QFileInfo(stored).lastModified(), written.addSecs(-3600));
#endif
}

void PlatformDesktopTest::saveDialogChoosesTheEncoding_data()
{
    QTest::addColumn<int>("filter");
    QTest::newRow("UTF-8, the first") << -1;
    QTest::newRow("Windows-1252") << 1;
}

// The encoding is chosen as the dialog's file type; the suggested name stands in the name field.
void PlatformDesktopTest::saveDialogChoosesTheEncoding()
{
    QFETCH(int, filter);
    QTemporaryDir folder;
    QWidget window;
    window.show();
    QtServices services(&window);
    QString suggested, accept, title;
    QStringList filters;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        accept = dialog->labelText(QFileDialog::Accept);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        suggested = name->text();
        if (filter >= 0)
            dialog->selectNameFilter(filters.value(filter));
        name->setText(folder.filePath(QStringLiteral("ut.txt")));
        static_cast<QDialog*>(dialog)->accept();
    });
    SaveChoice choice{QStringLiteral("rader-rapport.txt")};
    QVERIFY(services.executeSaveDialog(choice));
    QCOMPARE(title, QStringLiteral("Spara rapport"));
    QCOMPARE(accept, QStringLiteral("Spara"));
    QCOMPARE(suggested, QStringLiteral("rader-rapport.txt"));
    QCOMPARE(filters, (QStringList{"Text, UTF-8 (*.txt)", "Text för Windows-program, Windows-1252 med CR LF (*.txt)"}));
    QCOMPARE(choice.FileName, folder.filePath(QStringLiteral("ut.txt")));
    QCOMPARE(choice.Encoding, filter == 1 ? TextEncoding::Windows1252 : TextEncoding::Utf8);
}

// Qt's print dialog, as "Skriv ut…" shows it: no English on its buttons, labels, groups, lists and
// tabs (Qt's Swedish catalogue lacks the forms Qt 6 builds it from).
void PlatformDesktopTest::printDialogSpeaksSwedish()
{
#ifdef Q_OS_WIN
    QSKIP("Windows' print dialog is the system's own, in the system's language, with no Qt widgets to read");
#endif
    QWidget window;
    window.show();
    QtServices services(&window);
    QString title;
    QStringList texts;
    QTimer::singleShot(200, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        title = dialog->windowTitle();
        for (auto* button : dialog->findChildren<QAbstractButton*>())
            texts << button->text();
        for (auto* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        for (auto* group : dialog->findChildren<QGroupBox*>())
            texts << group->title();
        for (auto* list : dialog->findChildren<QComboBox*>())
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
        for (auto* tabs : dialog->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        static_cast<QDialog*>(dialog)->reject();
    });
    QPrinter printer;
    QVERIFY(!services.executePrintDialog(printer));
    QCOMPARE(title, QStringLiteral("Skriv ut"));
    QVERIFY2(texts.contains(QStringLiteral("&Skriv ut")) && texts.contains(QStringLiteral("Avbryt")),
             qPrintable(texts.join(QLatin1Char('|'))));
    for (const char* english : {"&Print", "Cancel", "&Options >>", "&Name:", "P&roperties", "Location:", "Type:",
                                "Preview", "Output &file:", "Print to File (PDF)", "Copies:", "Pages", "Options",
                                "Color Mode", "Double Sided Printing", "All Pages", "Output Settings"})
        QVERIFY2(!texts.contains(QLatin1String(english)), english);
}

int main(int argc, char** argv)
{
    Application application(argc, argv);
    PlatformDesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform_desktop.moc"
