#include "platform/Application.h"

#include "platform/Fonts.h"
#include "platform/IdleReport.h"
#include "platform/Services.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTranslator>
#include <algorithm>
#include <exception>
#include <map>
#include <new>
#include <utility>

namespace vexlo {

namespace {

// Texts of Qt 6 that its Swedish catalogue, made for older Qt, lacks or files under other contexts.
class MissingSwedish : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        (void)disambiguation;
        (void)n;
        struct Text {
            const char* context;
            const char* english;
            const char* swedish;
        };
        // A context of nullptr stands for any: the print dialog's texts come from several forms.
        static constexpr Text texts[] = {
            {"QFileSystemModel", "Computer", "Dator"}, // the file dialog's side bar and folder list
            // The print dialog: its buttons, the printer and the copies.
            {nullptr, "Cancel", "Avbryt"},
            {nullptr, "&Print", "&Skriv ut"},
            {nullptr, "&Options >>", "&Alternativ >>"},
            {nullptr, "&Options <<", "&Alternativ <<"},
            {nullptr, "&Name:", "&Namn:"},
            {nullptr, "P&roperties", "&Egenskaper"},
            {nullptr, "Location:", "Plats:"},
            {nullptr, "Type:", "Typ:"},
            {nullptr, "Preview", "Förhandsgranska"},
            {nullptr, "Output &file:", "Utdata&fil:"},
            {nullptr, "Print to File (PDF)", "Skriv ut till fil (PDF)"},
            {nullptr, "Local file", "Lokal fil"},
            {nullptr, "Write PDF file", "Skriv en PDF-fil"},
            {nullptr, "Copies:", "Kopior:"},
            {nullptr, "Reverse", "Omvänd ordning"},
            {nullptr, "Pages", "Sidor"},
            {nullptr, "Current Page", "Aktuell sida"},
            {nullptr, "Page Set:", "Sidurval:"},
            {nullptr, "All Pages", "Alla sidor"},
            {nullptr, "Odd Pages", "Udda sidor"},
            {nullptr, "Even Pages", "Jämna sidor"},
            {nullptr, "Options", "Alternativ"},
            {nullptr, "Output Settings", "Utskriftsinställningar"},
            {nullptr, "Color Mode", "Färgläge"},
            {nullptr, "Color", "Färg"},
            {nullptr, "Grayscale", "Gråskala"},
            {nullptr, "Double Sided Printing", "Dubbelsidig utskrift"},
            {nullptr, "Off", "Av"},
            {nullptr, "Long side binding", "Bindning längs långsidan"},
            {nullptr, "Short side binding", "Bindning längs kortsidan"},
        };
        for (const Text& text : texts)
            if ((!text.context || qstrcmp(context, text.context) == 0) && qstrcmp(sourceText, text.english) == 0)
                return QString::fromUtf8(text.swedish);
        return {};
    }
};

// Windows' own font engine cannot draw the MS Sans Serif built into the program, since Windows has
// a bitmap face of that name; Qt's FreeType engine draws both faces as the Linux build does.
int& choosingFontEngine(int& argc)
{
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    return argc;
}

// Qt looks a standard icon up in the desktop's icon themes, through every folder of each, and
// keeps none it did not find there: each question box and its buttons would look again, tens of
// milliseconds before the box shows. The icons asked for without a style option are kept here
// once found (or not found), for each direction of layout.
class KeptIconsStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (option)
            return QProxyStyle::standardIcon(icon, option, widget);
        const auto key = std::pair(icon, widget ? widget->layoutDirection() : QGuiApplication::layoutDirection());
        auto kept = icons_.find(key);
        if (kept == icons_.end())
            kept = icons_.emplace(key, keptSizes(QProxyStyle::standardIcon(icon, option, widget))).first;
        return kept->second;
    }

private:
    // Qt's own icons come with every size drawn, up to 128 pixels square (64 KB each), while the
    // program shows them at 16 to 32: the larger are not kept, nor read again.
    static QIcon keptSizes(const QIcon& icon)
    {
        constexpr int Largest = 64;
        const QList<QSize> sizes = icon.availableSizes();
        if (sizes.isEmpty() || std::none_of(sizes.begin(), sizes.end(), [](QSize s) { return s.width() > Largest; }))
            return icon;
        QIcon kept;
        for (const QSize size : sizes)
            if (size.width() <= Largest && size.height() <= Largest)
                kept.addPixmap(icon.pixmap(size));
        return kept.isNull() ? icon : kept;
    }

    mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> icons_;
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(choosingFontEngine(argc), argv)
{
    setStyle(new KeptIconsStyle);
    setApplicationName(applicationTitle());
    registerLayoutFonts();
    installSwedishTranslations();
    startIdleReport();
}

// Qt's own texts (the file dialog's buttons, labels, column headers and tooltips) in Swedish, from
// Debian's qt6-translations-l10n. qt_sv holds the whole of Qt's Swedish catalogue; qtbase_sv is
// loaded as well where a release ships the newer split form. On Windows the program brings
// qtbase_sv.qm itself, beside its .exe.
void Application::installSwedishTranslations()
{
    // Dates and sizes in the file dialog the Swedish way too, whatever the desktop's language.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
#ifdef Q_OS_WIN
    const QString folder = applicationDirPath();
#else
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    for (const char* catalogue : {"qtbase_sv", "qt_sv"}) {
        auto* translator = new QTranslator(this);
        if (translator->load(QString::fromLatin1(catalogue), folder))
            installTranslator(translator);
        else
            delete translator;
    }
    installTranslator(new MissingSwedish(this)); // asked first, as the last installed
}

std::function<void(const QString&)>& Application::errorDisplay()
{
    static std::function<void(const QString&)> display = [](const QString& message) {
        QMessageBox box(QMessageBox::Critical, applicationTitle(), message, QMessageBox::Ok);
        box.exec();
    };
    return display;
}

void Application::showException(const QString& message)
{
    errorDisplay()(message);
}

QString Application::exceptionMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Minnet räckte inte till.");
    } catch (const std::exception& other) {
        return QStringLiteral("Ett oväntat fel inträffade:\n") + QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("Ett oväntat fel inträffade.");
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(exceptionMessage(std::current_exception()));
    }
    return false;
}

} // namespace vexlo
