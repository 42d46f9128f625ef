#include "shell/block_window_win.h"

namespace {

LRESULT Paint(BlockWindow& block) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(block.hwnd, &ps);
    block.owner->PaintRect(hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right,
                           ps.rcPaint.bottom);
    EndPaint(block.hwnd, &ps);
    return 0;
}

LRESULT CALLBACK BlockWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* block = reinterpret_cast<BlockWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!block) {
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_PAINT: return Paint(*block);
    case WM_ERASEBKGND: return 1; // the picture covers everything; erasing would flicker
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        // Both windows share the origin, so the coordinates stay as they are.
        SendMessageW(block->parentHwnd, msg, wParam, lParam);
        return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void RegisterShellWindowClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

HWND BlockWindow::Create(HWND parent, ButtonHost* host) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterShellWindowClass(BlockWindowClass, BlockWndProc);

    parentHwnd = parent;
    owner = host;
    RECT client{};
    GetClientRect(parent, &client);
    // The note pane lies on top of this window; clipping siblings keeps every repaint of the
    // picture, in whatever order it comes, from drawing over the pane.
    hwnd = CreateWindowExW(
        WS_EX_NOACTIVATE, BlockWindowClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
        client.right - client.left, client.bottom - client.top, parent, nullptr, instance, nullptr);
    if (hwnd) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    return hwnd;
}
