// The main window's commands: each id or range of ids has one handler.
#include "shell/calc_app_win.h"

#include "calc/clipboard_win.h"
#include "resources/resource.h"
#include "shell/command_ids.h"

#include <array>

namespace {

// One row of the dispatch table: an inclusive id range and the handler for it. The handler
// receives the exact id, so a handler serving a range can tell its commands apart.
struct CommandRoute {
    int firstId;
    int lastId;
    void (*handler)(CalcApp& app, int id);
};

void PressCalculatorKey(CalcApp& app, int id) {
    PressKey(app.calc, id);
}

// In the note window COPY and PASTE act on the note pane, through its own commands.
void Copy(CalcApp& app, int) {
    // In the note window the copy becomes the note pane's own copy command, sent synchronously
    // back through the main window's command handling.
    if (app.settings.CalcMode) {
        WindowsClipboard clipboard(MainWindowHandle);
        CopyDisplay(app.calc, clipboard);
    } else {
        SendMessageW(MainWindowHandle, WM_COMMAND, CmdNoteCopy, 0);
    }
}

void Paste(CalcApp& app, int) {
    if (app.settings.CalcMode) {
        WindowsClipboard clipboard(MainWindowHandle);
        PasteNumber(app.calc, clipboard);
    } else {
        SendMessageW(MainWindowHandle, WM_COMMAND, CmdNotePaste, 0);
    }
}

void OpenAppMenu(CalcApp& app, int) {
    app.OpenAppMenu();
}
void OpenEditMenu(CalcApp& app, int) {
    app.OpenEditMenu();
}
void OpenToolsMenu(CalcApp& app, int) {
    app.OpenToolsMenu();
}

// The mode icons act only when they change the mode.
void ShowCalculator(CalcApp& app, int) {
    if (!app.settings.CalcMode) {
        app.SetMode(CalculatorMode);
    }
}

void ShowNote(CalcApp& app, int) {
    if (app.settings.CalcMode) {
        app.SetMode(NoteMode);
    }
}

// NEW saves a changed note, starts an empty one and shows the note window.
void NewNote(CalcApp& app, int) {
    app.notes.NewNote(true);
    // Goes through ShowNote, so the mode changes only when the calculator was showing; the id
    // passed is ignored there.
    ShowNote(app, CmdNoteMode);
}

void OpenNote(CalcApp& app, int) {
    app.notes.ShowNoteList();
}

void TogglePenMode(CalcApp& app, int) {
    app.notes.TogglePenMode();
}

void DeleteNote(CalcApp& app, int) {
    wchar_t text[200] = {};
    LoadStringW(app.hInstance, IDS_CONFIRM_DELETE_NOTE, text, 200);
    // The note is deleted only on Yes; any other answer leaves it untouched.
    if (MessageBoxW(MainWindowHandle, text, AppCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        app.notes.DeleteNote();
    }
}

void SetZoom(CalcApp& app, int id) {
    // Indexed by the id's offset from CmdZoom75, and the route below admits only CmdZoom75 to
    // CmdZoom300. With consecutive ids, the third, CmdZoom150, gives index 2 and 150 percent.
    static constexpr int Percents[] = {75, 100, 150, 200, 300};
    app.notes.SetZoom(Percents[id - CmdZoom75], app.toolsMenu);
}

void EditNote(CalcApp& app, int id) {
    app.notes.EditCommand(id);
}

void ChooseNoteFolder(CalcApp& app, int) {
    app.notes.ChooseNoteFolder();
}

void RenameNote(CalcApp& app, int) {
    app.notes.RenameNote();
}

void ToggleStartupShortcut(CalcApp& app, int) {
    app.ToggleStartupShortcut();
}

void Exit(CalcApp&, int) {
    // Closing goes through WM_CLOSE, so the window's own close handling runs.
    SendMessageW(MainWindowHandle, WM_CLOSE, 0, 0);
}

// Shows where the window can also be folded, once, then folds it.
void Hide(CalcApp& app, int) {
    // HideMsg is cleared after the first showing, so the hint appears once; the window folds
    // either way.
    if (app.settings.HideMsg) {
        wchar_t text[200] = {};
        LoadStringW(app.hInstance, IDS_HIDE_HINT, text, 200);
        MessageBoxW(MainWindowHandle, text, AppCaption, MB_OK);
        app.settings.HideMsg = 0;
    }
    app.Fold();
}

// Routes are tried in order and the first range holding the id wins. The note edit commands take
// two ranges on either side of CmdNoteFolder, which has its own handler.
const std::array CommandRoutes = {
    CommandRoute{CmdFirstKey, CmdLastKey, PressCalculatorKey},
    CommandRoute{CmdCopy, CmdCopy, Copy},
    CommandRoute{CmdPaste, CmdPaste, Paste},
    CommandRoute{CmdAppMenu, CmdAppMenu, OpenAppMenu},
    CommandRoute{CmdCalculatorMode, CmdCalculatorMode, ShowCalculator},
    CommandRoute{CmdNoteMode, CmdNoteMode, ShowNote},
    CommandRoute{CmdNewNote, CmdNewNote, NewNote},
    CommandRoute{CmdOpenNote, CmdOpenNote, OpenNote},
    CommandRoute{CmdEditMenu, CmdEditMenu, OpenEditMenu},
    CommandRoute{CmdToolsMenu, CmdToolsMenu, OpenToolsMenu},
    CommandRoute{CmdPenMode, CmdPenMode, TogglePenMode},
    CommandRoute{CmdDeleteNote, CmdDeleteNote, DeleteNote},
    CommandRoute{CmdZoom75, CmdZoom300, SetZoom},
    CommandRoute{CmdCut, CmdSelectAll, EditNote},
    CommandRoute{CmdNoteFolder, CmdNoteFolder, ChooseNoteFolder},
    CommandRoute{CmdRecognize, CmdRedo, EditNote},
    CommandRoute{CmdLoadOnStartup, CmdLoadOnStartup, ToggleStartupShortcut},
    CommandRoute{CmdExit, CmdExit, Exit},
    CommandRoute{CmdRenameNote, CmdRenameNote, RenameNote},
    CommandRoute{CmdHide, CmdHide, Hide},
};

} // namespace

void CalcApp::DispatchCommand(int id, LPARAM) {
    // An id outside every range, such as an unused one, is ignored without any message.
    for (const CommandRoute& route : CommandRoutes) {
        if (id >= route.firstId && id <= route.lastId) {
            route.handler(*this, id);
            return;
        }
    }
}
