#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace rasterlot {

namespace {

// An option of the command line. Qt's options go on to QApplication; those
// not shown in the help are accepted all the same, so that every option that
// Qt documents keeps working.
struct OptionRow {
    QStringList names;
    QString valueName; // empty: a switch
    QString description;
    bool qtOption;
    bool shown;
};

const std::array<OptionRow, 23>& Options() {
    static const std::array<OptionRow, 23> options{{
        {{"h", "help"}, {}, "Zeigt diese Hilfe und endet.", false, true},
        {{"v", "version"}, {}, "Zeigt die Programmversion und endet.", false, true},
        {{"platform"}, "Name", "Qt-Plattform: wayland, xcb (X11) oder offscreen.", true, true},
        {{"display"}, "Anzeige", "X-Anzeige statt DISPLAY, etwa :0.", true, true},
        {{"style"}, "Stil", "Stil der Bedienelemente, etwa Fusion.", true, true},
        {{"reverse"}, {}, "Ordnet das Fenster von rechts nach links an.", true, true},
        {{"platformpluginpath"}, "Pfad", {}, true, false},
        {{"platformtheme"}, "Thema", {}, true, false},
        {{"plugin"}, "Plugin", {}, true, false},
        {{"qwindowgeometry"}, "Maße", {}, true, false},
        {{"qwindowicon"}, "Symbol", {}, true, false},
        {{"qwindowtitle"}, "Titel", {}, true, false},
        {{"session"}, "Sitzung", {}, true, false},
        {{"name"}, "Name", {}, true, false},
        {{"nograb"}, {}, {}, true, false},
        {{"dograb"}, {}, {}, true, false},
        {{"visual"}, "Nummer", {}, true, false},
        {{"geometry"}, "Maße", {}, true, false},
        {{"icon"}, "Symbol", {}, true, false},
        {{"title"}, "Titel", {}, true, false},
        {{"stylesheet"}, "Datei", {}, true, false},
        {{"widgetcount"}, {}, {}, true, false},
        {{"qmljsdebugger"}, "Einstellungen", {}, true, false},
    }};
    return options;
}

const OptionRow* FindOption(const QString& name) {
    for (const OptionRow& row : Options()) {
        if (row.names.contains(name))
            return &row;
    }
    return nullptr;
}

// The argument as typed that names the option, for the error line.
QString ArgumentNaming(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments.mid(1)) {
        QString stripped = argument;
        while (stripped.startsWith(u'-'))
            stripped.remove(0, 1);
        if (argument.startsWith(u'-') && stripped.section(u'=', 0, 0) == name)
            return argument.section(u'=', 0, 0);
    }
    return "-" + name;
}

// Why the parser refused the arguments, in German. Besides an unknown option
// it refuses an option that takes a value but has none (the last argument)
// and a switch given a value with "=".
QString RefusalReason(const QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.unknownOptionNames().isEmpty()) {
        return QStringLiteral("unbekannte Option „%1“")
            .arg(ArgumentNaming(arguments, parser.unknownOptionNames().constFirst()));
    }
    const QString& last = arguments.constLast();
    QString lastName = last;
    while (lastName.startsWith(u'-'))
        lastName.remove(0, 1);
    const OptionRow* lastOption = FindOption(lastName);
    if (last.startsWith(u'-') && lastOption != nullptr && !lastOption->valueName.isEmpty())
        return QStringLiteral("der Option „%1“ fehlt der Wert").arg(last);
    for (const QString& argument : arguments.mid(1)) {
        const QString name = argument.section(u'=', 0, 0);
        if (argument.startsWith(u'-') && argument.contains(u'='))
            return QStringLiteral("die Option „%1“ nimmt keinen Wert").arg(name);
    }
    return parser.errorText();
}

// Qt's options as QApplication reads them: one dash, the value as the next
// argument, in the order given.
QStringList QtArguments(const QCommandLineParser& parser) {
    QStringList result;
    QHash<QString, qsizetype> used;
    for (const QString& name : parser.optionNames()) {
        const OptionRow* row = FindOption(name);
        if (row == nullptr || !row->qtOption)
            continue;
        const QString canonical = row->names.constLast();
        result << "-" + canonical;
        if (!row->valueName.isEmpty())
            result << parser.values(name).value(used[canonical]++);
    }
    return result;
}

} // namespace

QString ProgramName(const QString& executable) {
    // Either separator: a Windows path reads the same wherever it is parsed.
    QString name =
        executable.mid(std::max(executable.lastIndexOf(u'/'), executable.lastIndexOf(u'\\')) + 1);
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) ||
        name.endsWith(QStringLiteral(".com"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are words after one dash ("-platform"), not bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionRow& row : Options())
        parser.addOption(QCommandLineOption(row.names, row.description, row.valueName));

    CommandLine result;
    const QString name = ProgramName(arguments.value(0));
    const QString hint = QStringLiteral(" (%1 --help zeigt die Optionen)").arg(name);
    // "/?" asks for help, as Windows programs have it; no picture is named so.
    QStringList read = arguments;
    std::replace(read.begin() + std::min<qsizetype>(1, read.size()), read.end(),
                 QStringLiteral("/?"), QStringLiteral("--help"));
    if (!parser.parse(read)) {
        result.action = CommandLine::Action::Fail;
        result.failure = name + ": " + RefusalReason(parser, arguments) + hint;
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        result.action = CommandLine::Action::Fail;
        result.failure =
            QStringLiteral("%1: unerwartetes Argument „%2“").arg(name, files.at(1)) + hint;
        return result;
    }
    if (parser.isSet("help")) {
        result.action = CommandLine::Action::ShowHelp;
        return result;
    }
    if (parser.isSet("version")) {
        result.action = CommandLine::Action::ShowVersion;
        return result;
    }
    if (!files.isEmpty()) {
        result.file = files.constFirst();
        // Found before any window opens: a line, not a box.
        if (!QFileInfo::exists(result.file)) {
            result.action = CommandLine::Action::Fail;
            result.failure =
                QStringLiteral("%1: die Datei „%2“ gibt es nicht").arg(name, result.file);
            return result;
        }
    }
    result.platform = parser.value("platform");
    result.display = parser.value("display");
    result.qtArguments = QtArguments(parser);
    return result;
}

QString HelpText(const QString& programName, const QString& ownPlatform) {
    QString text =
        QStringLiteral("Aufruf: %1 [Optionen] [DATEI]\n"
                       "Rasterlot rechnet die Größe eines Bildes auf Papier oder Film (cm),\n"
                       "seine Größe in Pixeln und die Auflösung (ppi) ineinander um.\n"
                       "\n"
                       "DATEI ist ein Bild (PNG, JPEG, TIFF, WebP, BMP, GIF): seine Pixel\n"
                       "kommen in die Felder der digitalen Seite, und die Druckgröße bei der\n"
                       "eingestellten Auflösung erscheint in Zentimetern. Ein Bild lässt sich\n"
                       "auch auf das Fenster ziehen.\n")
            .arg(programName);
    const auto section = [&text, &ownPlatform](const QString& title, bool qtOptions) {
        text += "\n" + title + "\n";
        for (const OptionRow& row : Options()) {
            if (!row.shown || row.qtOption != qtOptions)
                continue;
            QString description = row.description;
            // Where Qt has a platform of its own, there is no X display to name.
            if (!ownPlatform.isEmpty() && row.names.contains("display"))
                continue;
            if (!ownPlatform.isEmpty() && row.names.contains("platform"))
                description = QStringLiteral("Qt-Plattform: %1 oder offscreen.").arg(ownPlatform);
            QStringList forms;
            for (const QString& name : row.names)
                forms << (name.size() == 1 || qtOptions ? "-" : "--") + name;
            QString left = "  " + forms.join(", ");
            if (!row.valueName.isEmpty())
                left += " <" + row.valueName + ">";
            text += left.leftJustified(24) + " " + description + "\n";
        }
    };
    section(QStringLiteral("Optionen:"), false);
    section(QStringLiteral("Optionen von Qt (auch mit zwei Bindestrichen):"), true);
    if (!ownPlatform.isEmpty()) {
        text +=
            QStringLiteral("\nOhne -platform gilt QT_QPA_PLATFORM, sonst „%1“.\n").arg(ownPlatform);
        return text;
    }
    text += QStringLiteral("\nOhne -platform gilt QT_QPA_PLATFORM, sonst die Anzeige der Sitzung\n"
                           "(WAYLAND_DISPLAY, DISPLAY). Ist keine erreichbar, meldet %1 das in\n"
                           "einer Zeile und endet mit Status 1.\n")
                .arg(programName);
    return text;
}

QString VersionText() {
    return QStringLiteral("Rasterlot " RASTERLOT_VERSION);
}

} // namespace rasterlot
