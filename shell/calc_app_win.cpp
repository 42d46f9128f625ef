#include "shell/calc_app_win.h"

#include "calc/display_width_win.h"
#include "calc/locale_separators.h"
#include "compat/wide_text_win.h"
#include "notes/note_messages_win.h"
#include "notes/note_naming.h"
#include "resources/resource.h"
#include "shell/accessible_window_win.h"
#include "shell/display_font.h"
#include "shell/screen_scale.h"
#include "shell/settings_store_win.h"
#include "shell/startup_shortcut.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cwchar>

HWND MainWindowHandle = nullptr;
CalcApp* TheApp = nullptr;

namespace {

HBITMAP LoadPicture(HINSTANCE instance, int resource) {
    return LoadBitmapW(instance, MAKEINTRESOURCEW(resource));
}

} // namespace

CalcApp::CalcApp()
    : core({*this, *this, *this, *this}, RegistrySettings(),
           {noteFiles, notes.Pane(), notes.User(), SystemNotePlaces()}) {
    TheApp = this;
    MainWindowHandle = nullptr;
    CalcEngine& calc = core.CalculatorSetup();
    calc.repaint = [this](DisplayArea area) { RepaintDisplay(area); };
    core.LoadSettings();
    ReadLocaleSeparators(calc, ReadUserLocaleText);
    hInstance = GetModuleHandleW(nullptr);
    core.SetStartupShortcut(StartupShortcutExists());
}

HWND CalcApp::Init() {
    if (MainWindowHandle) {
        return MainWindowHandle;
    }
    if (HWND running = FindWindowW(MainWindowClass, nullptr)) {
        SendMessageW(running, WM_CALC_RESTORE, 0, 0);
        return nullptr;
    }

    RegisterShellWindowClass(MainWindowClass, MainWndProc);
    // Clipping the children keeps the main window's own paint handling, which only
    // validates, from validating the block window's area before it is drawn. Not a tool
    // window, so that Alt+Tab can reach it.
    MainWindowHandle =
        CreateWindowExW(0, MainWindowClass, nullptr, WS_POPUP | WS_CLIPCHILDREN,
                        core.CurrentSettings().MaxPosCalcX, core.CurrentSettings().MaxPosCalcY,
                        CalcWidth, CalcHeight, nullptr, nullptr, hInstance, nullptr);
    if (!MainWindowHandle) {
        return nullptr;
    }
    SetWindowLongPtrW(MainWindowHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The settings were brought onto the work area at scale 1; on a larger screen the sizes
    // take more of it.
    scale = ScaleForDpi(static_cast<int>(windowDpi(MainWindowHandle)));
    core.WorkAreaChanged();
    SetWindowPos(MainWindowHandle, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);

    blockHwnd = blockWindow.Create(MainWindowHandle, this);

    foldedIcon = LoadPicture(hInstance, IDB_FOLDED_ICON);
    gripPicture = LoadPicture(hInstance, IDB_RESIZE_GRIP);
    memoryMark = LoadPicture(hInstance, IDB_MEMORY_MARK);
    BITMAP mark{};
    if (memoryMark && GetObjectW(memoryMark, sizeof mark, &mark)) {
        memoryMarkWidth = mark.bmWidth;
        memoryMarkHeight = mark.bmHeight;
    }

    backBuffers.CreateSlot(CalcPicture, blockHwnd, CalcWidth, CalcHeight, nullptr);
    backBuffers.CreateSlot(NotePicture, blockHwnd, core.CurrentSettings().NoteSizeX,
                           core.CurrentSettings().NoteSizeY, nullptr);
    backBuffers.CreateSlot(FoldedPicture, blockHwnd, FoldedWidth, FoldedHeight, foldedIcon);

    BuildMenus();

    LoadPictures();

    displayFont = CreateDisplayFont();
    MakeScaledDisplayFont();
    CalcEngine& calc = core.CalculatorSetup();
    calc.textWidth = DisplayFontWidth(displayFont);
    wchar_t error[200];
    if (int length = LoadStringW(hInstance, IDS_DISPLAY_ERROR, error, 200); length > 0) {
        calc.errorText = U16({error, std::size_t(length)});
    }

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    notes.CreatePane(MainWindowHandle, core.NoteOptions(), core.Keeper());
    notes.SetScreenScale(scale);
    notes.HoldMessages();
    core.Start(this);
    ShowTitle();
    ShowWindow(MainWindowHandle, SW_SHOW);
    RedrawWindow(MainWindowHandle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    notes.ShowHeldMessages();
    announcedDisplay = core.Calculator().displayText;
    if (!hotKey.Register(MainWindowHandle)) {
        MessageBoxW(MainWindowHandle, NoteText(IDS_HOT_KEY_TAKEN, {hotKey.Name()}).c_str(),
                    AppCaption, MB_OK | MB_ICONINFORMATION);
    }
    return MainWindowHandle;
}

void CalcApp::LoadPictures() {
    for (int i = 0; i < PictureCount; ++i) {
        pictures[i] = LoadPicture(hInstance, PictureResources[i]);
        pictureDCs[i] = CreateCompatibleDC(nullptr);
        if (pictureDCs[i]) {
            prevPictures[i] = SelectObject(pictureDCs[i], pictures[i]);
        }
    }
}

CalcApp::~CalcApp() {
    core.SaveSettings();
    // Screen readers may keep the accessible object longer; it then answers that it is gone.
    if (accessible) {
        accessible->Disconnect();
        accessible->Release();
    }
    // Windows that outlive this object (normally none: closing destroys them first) must
    // not reach it any more; without their pointers they fall back to default handling.
    if (IsWindow(MainWindowHandle)) {
        SetWindowLongPtrW(MainWindowHandle, GWLP_USERDATA, 0);
    }
    if (IsWindow(blockHwnd)) {
        SetWindowLongPtrW(blockHwnd, GWLP_USERDATA, 0);
    }
    for (int i = 0; i < PictureCount; ++i) {
        if (pictureDCs[i]) {
            SelectObject(pictureDCs[i], prevPictures[i]);
            DeleteDC(pictureDCs[i]);
            DeleteObject(pictures[i]);
        }
    }
    if (gripPicture) {
        DeleteObject(gripPicture);
    }
    if (memoryMark) {
        DeleteObject(memoryMark);
    }
    for (HFONT font : {displayFont, scaledDisplayFont}) {
        if (font) {
            DeleteObject(font);
        }
    }
    // Destroying the Tools menu destroys the options menu inside it.
    for (HMENU menu : {toolsMenu, editMenu, appMenu}) {
        if (menu) {
            DestroyMenu(menu);
        }
    }
    if (TheApp == this) {
        TheApp = nullptr;
    }
    // The members go next, in the reverse of their order in the class: the notes with the
    // pick list first, then the off-screen pictures, the folded icon among them.
}

void CalcApp::MakeScaledDisplayFont() {
    if (scaledDisplayFont) {
        DeleteObject(scaledDisplayFont);
    }
    scaledDisplayFont = CreateDisplayFont(scale);
}

void CalcApp::ChangeScreenScale(UINT dpi, const RECT& suggested) {
    scale = ScaleForDpi(static_cast<int>(dpi));
    MakeScaledDisplayFont();
    notes.SetScreenScale(scale);
    // The display's number is drawn into the picture only at scale 1.
    DrawDisplay();
    core.ScreenChanged({suggested.left, suggested.top});
}

int RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
