#pragma once
// Drives a showing of the pick list from inside its own message loop: each step runs from
// a thread timer, a given time after the previous one, with the list window at hand. A
// script that leaves the list open after its last step fails and closes it.
#include "picklist/popup_list_win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ScriptStep {
    UINT delayMs;
    std::function<void(HWND list)> action;
};

namespace list_script {

inline PopupList* shown = nullptr;
inline std::vector<ScriptStep> steps;
inline std::size_t next = 0;
inline UINT_PTR timer = 0;

inline void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    timer = 0;
    if (next >= steps.size()) {
        ADD_FAILURE() << "the list was still open after the script's last step";
        SendMessageW(shown->Window(), WM_CANCELMODE, 0, 0);
        return;
    }
    const ScriptStep& step = steps[next++];
    step.action(shown->Window());
    timer = SetTimer(nullptr, 0, next < steps.size() ? steps[next].delayMs : 3000, Tick);
}

} // namespace list_script

// Runs `steps` while `show` shows `list`.
template <typename Show>
std::uint32_t RunScripted(PopupList& list, std::vector<ScriptStep> steps, Show show) {
    list_script::shown = &list;
    list_script::steps = std::move(steps);
    list_script::next = 0;
    const UINT first = list_script::steps.empty() ? 0 : list_script::steps[0].delayMs;
    list_script::timer = SetTimer(nullptr, 0, first, list_script::Tick);
    const std::uint32_t result = show();
    if (list_script::timer != 0) {
        KillTimer(nullptr, list_script::timer);
        list_script::timer = 0;
    }
    return result;
}

inline std::uint32_t ShowScripted(PopupList& list, std::vector<ScriptStep> steps,
                                  const RECT& bounds, int x, int y) {
    return RunScripted(list, std::move(steps),
                       [&] { return list.ShowModal(nullptr, x, y, &bounds); });
}

inline void SendMouse(HWND window, UINT msg, int x, int y) {
    const WPARAM keys = msg == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    SendMessageW(window, msg, keys, MAKELPARAM(x, y));
}

inline void SendKey(HWND window, UINT vk) {
    SendMessageW(window, WM_KEYDOWN, vk, 1);
}

// Typed characters, as the message loop's translation hands them on.
inline void Type(HWND window, const wchar_t* text) {
    for (; *text != 0; ++text) {
        SendMessageW(window, WM_CHAR, *text, 1);
    }
}

// A pixel of the window as it is on the screen.
inline COLORREF PixelAt(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

inline RECT ClientOf(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

// The list with the model's measuring operations opened, filled with "Note 0000".. and
// data counting up from 500 as the note list does.
class ProbeList : public PopupList {
public:
    using ListModel::FullRows;
    using ListModel::IsFullyVisible;
    using ListModel::ItemFromPoint;
    using ListModel::MeasureWidth;
    using ListModel::PartRows;
    using ListModel::TakeSelection;

    void AddNotes(int count) {
        for (int i = 0; i < count; ++i) {
            wchar_t name[32];
            std::swprintf(name, 32, L"Note %04d", i);
            AddText(name, static_cast<std::uint32_t>(500 + i));
        }
    }
    const ListItem* AddText(const wchar_t* text, std::uint32_t data) {
        ItemSpec spec;
        spec.mode = InsertSorted;
        spec.text = text;
        spec.data = data;
        return AddItem(spec);
    }
    int RowY(int row) const { return row * RowHeight() + RowHeight() / 2; }
    int SelectedIndex() const { return SelectedItem() ? SelectedItem()->index : -1; }
};

// Keeps the real pointer in a corner where no list or test window goes, so that no hover
// selects a row behind the test's back.
inline void ParkPointer() {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}
