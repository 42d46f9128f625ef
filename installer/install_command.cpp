/*
 * Builds the command line that starts the application manager: its path, quoted unless it already
 * starts with a quote, followed by the quoted path of Tallypad.ini in the installer's folder. Also
 * builds the message shown when that line is too long.
 */
#include "installer/install_command.h"

#include <string>

AnsiString QuoteProgramPath(const AnsiString& path) {
    if (path.view().starts_with('"')) {
        return path;
    }
    AnsiString quoted("\"");
    quoted += path;
    quoted += '"';
    return quoted;
}

AnsiString FolderOfPath(const AnsiString& modulePath) {
    const std::string_view path = modulePath.view();
    // Scans backwards for the last backslash, without looking at index 0; the folder keeps its
    // trailing backslash, so C:\Setup\setup.exe gives C:\Setup\, and a path with no backslash
    // gives an empty folder.
    for (std::size_t i = path.size(); i-- > 1;) {
        if (path[i] == '\\') {
            return AnsiString(path.substr(0, i + 1));
        }
    }
    return {};
}

AnsiString BuildInstallCommandLine(const AnsiString& appManagerPath,
                                   const AnsiString& installerPath) {
    AnsiString line = QuoteProgramPath(appManagerPath);
    line += " \"";
    line += FolderOfPath(installerPath);
    line += "Tallypad.ini\"";
    return line;
}

AnsiString CommandLineTooLongMessage(std::size_t length) {
    AnsiString message("Can't run CEAppMgr.exe: the command line that hands it Tallypad.ini "
                       "would be ");
    message += std::to_string(length);
    message += " characters long, and at most ";
    // The limit shown leaves one byte of the InstallBufferSize buffer for the terminating NUL.
    message += std::to_string(InstallBufferSize - 1);
    message += " are possible.\n\nThe folder of this setup program or of CEAppMgr.exe has too "
               "long a path. Copy the setup folder to a shorter path, such as C:\\Flipsum, "
               "and run setup.exe from there.";
    return message;
}
