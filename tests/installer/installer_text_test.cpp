#include "installer/install_command.h"
#include "installer/line_breaks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(ExpandLineBreaks, TurnsEveryLineFeedIntoCarriageReturnLineFeed) {
    const TextCase cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"\n", "\r\n"},
        {"a\nb", "a\r\nb"},
        {"a\n\nb\n", "a\r\n\r\nb\r\n"},
        // A CR is an ordinary byte: an existing CR LF gains a second CR.
        {"a\r\nb", "a\r\r\nb"},
        {"a\rb", "a\rb"},
        // Bytes of the upper half (code-page letters) pass through.
        {"caf\xE9\n\xA3"
         "5",
         "caf\xE9\r\n\xA3"
         "5"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ExpandLineBreaks(c.input).view(), c.expected) << "input: " << c.input;
    }
}

TEST(QuoteProgramPath, QuotesOnlyAPathThatDoesNotBeginWithAQuote) {
    const TextCase cases[] = {
        {R"(C:\Program Files\Sync\CEAppMgr.exe)", R"("C:\Program Files\Sync\CEAppMgr.exe")"},
        {R"("C:\Program Files\Sync\CEAppMgr.exe")", R"("C:\Program Files\Sync\CEAppMgr.exe")"},
        // A leading quote is trusted even when the closing one is missing.
        {R"("C:\Program Files\Sync\CEAppMgr.exe)", R"("C:\Program Files\Sync\CEAppMgr.exe)"},
        // A quote elsewhere does not count.
        {R"(C:\Sync\CEAppMgr.exe")", R"("C:\Sync\CEAppMgr.exe"")"},
        // The path is text: environment references stay as they are.
        {R"(%ProgramFiles%\Sync\CEAppMgr.exe)", R"("%ProgramFiles%\Sync\CEAppMgr.exe")"},
        {"", R"("")"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(QuoteProgramPath(c.input).view(), c.expected) << "input: " << c.input;
    }
}

TEST(FolderOfPath, KeepsEverythingUpToTheLastBackslash) {
    const TextCase cases[] = {
        {R"(D:\Disk1\setup.exe)", R"(D:\Disk1\)"},
        {R"(C:\setup.exe)", R"(C:\)"},
        {R"(\\server\share\Flipsum Setup\setup.exe)", R"(\\server\share\Flipsum Setup\)"},
        {R"(C:\Setup\Disk1\)", R"(C:\Setup\Disk1\)"},
        {"setup.exe", ""},
        // A backslash as the first character does not count.
        {R"(\setup.exe)", ""},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(FolderOfPath(c.input).view(), c.expected) << "input: " << c.input;
    }
}

TEST(BuildInstallCommandLine, QuotesTheManagerAndTheNoteFileBesideTheInstaller) {
    struct Case {
        const char* manager;
        const char* installer;
        const char* expected;
    };
    const Case cases[] = {
        {R"(C:\Program Files\Sync\CEAppMgr.exe)", R"(D:\Disk1\setup.exe)",
         R"("C:\Program Files\Sync\CEAppMgr.exe" "D:\Disk1\Tallypad.ini")"},
        {R"("C:\Sync\CEAppMgr.exe")", R"(C:\Users\Ann\Flipsum Setup 1.0\setup.exe)",
         R"("C:\Sync\CEAppMgr.exe" "C:\Users\Ann\Flipsum Setup 1.0\Tallypad.ini")"},
        // Without a folder in the module path the file name stands alone.
        {R"(C:\Sync\CEAppMgr.exe)", "setup.exe", R"("C:\Sync\CEAppMgr.exe" "Tallypad.ini")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildInstallCommandLine(c.manager, c.installer).view(), c.expected);
    }
}

// A command line of exactly `length` characters for the installer D:\Disk1\setup.exe.
AnsiString CommandLineOfLength(std::size_t length) {
    const std::string tail = R"(\CEAppMgr.exe" "D:\Disk1\Tallypad.ini")";
    const std::string manager =
        "C:\\" + std::string(length - tail.size() - 4, 'x') + "\\CEAppMgr.exe";
    return BuildInstallCommandLine(manager.c_str(), R"(D:\Disk1\setup.exe)");
}

TEST(FitsInstallBuffer, AllowsAtMost599CharactersAndTheNul) {
    EXPECT_EQ(CommandLineOfLength(599).length(), 599u);
    EXPECT_TRUE(FitsInstallBuffer(CommandLineOfLength(599)));
    EXPECT_FALSE(FitsInstallBuffer(CommandLineOfLength(600)));
    EXPECT_FALSE(FitsInstallBuffer(CommandLineOfLength(2000)));
    // Long lines are built whole: refusing, not cutting, is the caller's choice.
    EXPECT_EQ(CommandLineOfLength(2000).length(), 2000u);
}

TEST(CommandLineTooLongMessage, GivesTheLengthTheLimitAndAWayOut) {
    const std::string message(CommandLineTooLongMessage(734).view());
    EXPECT_NE(message.find("734 characters"), std::string::npos) << message;
    EXPECT_NE(message.find("at most 599"), std::string::npos) << message;
    EXPECT_NE(message.find("shorter path"), std::string::npos) << message;
}

} // namespace
