#pragma once
// State of one "RichInk" window: the editor that owns the note and everything done to it,
// and the window-system objects that show it (the font, the off-screen picture, the caret).
// The control answers the editor's reports with window calls. Private to the control's
// sources.
#include "ink/ink_editor.h"
#include "ink/ink_renderer.h"
#include "ink/pane_ink_painter.h"
#include "ink/rich_ink.h"
#include "picklist/popup_list_win.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace richink {

// Window timers of the editor's EditorTimer values.
inline constexpr UINT_PTR HoldTimer = 1;
inline constexpr UINT_PTR AutoScrollTimer = 2;

struct RichInkControl final : inkedit::InkEditorHost {
    explicit RichInkControl(HWND window) : hwnd(window) {}
    ~RichInkControl() override;
    RichInkControl(const RichInkControl&) = delete;
    RichInkControl& operator=(const RichInkControl&) = delete;

    HWND hwnd;
    inkedit::InkEditor editor{*this};

    // The typed text's font, and a device context that measures in it.
    HFONT font = nullptr;
    HDC measureDC = nullptr;
    HGDIOBJ measureOldFont = nullptr;
    std::vector<std::int16_t> charWidths; // of each UTF-16 unit in the font, -1 until measured

    // Off-screen picture of the whole client area, kept up to date except for `damage`.
    HDC cacheDC = nullptr;
    HBITMAP cacheBitmap = nullptr;
    HGDIOBJ cacheOldBitmap = nullptr;
    std::uint32_t* cachePixels = nullptr; // the bitmap's own pixels, where ink is drawn
    SIZE cacheSize{};
    InkRenderer inkRenderer;
    inkedit::LiveTrail trail; // the stroke being written, as drawn so far
    RECT damage{};

    bool caretShown = false;
    SIZE caretSize{};
    RECT caretRect{}; // where the caret stands in the client area while shown

    // The pick list of a recognized word's other readings, made when first shown.
    std::unique_ptr<PopupList> alternates;

    // The writer's own forms of characters and the file they are kept in (none when empty).
    std::wstring formsFile;
    std::unique_ptr<recognizer::WriterForms> writerForms;

    // --- what the editor asks (view: rich_ink_view_win.cpp) ----------------------------
    inkedit::FontMetrics Font(int screenZoom) override;
    int CharWidth(char32_t ch) override;
    void Scrolled(int dx, int dy) override;
    void PlaceCaret(std::optional<PixelRect> r) override;
    void SetScrollBar(inkedit::ScrollAxis axis, const inkedit::ScrollRange& range) override;
    void ShowHorizontalBar(bool shown) override;
    void StartTimer(inkedit::EditorTimer timer, int milliseconds) override;
    void StopTimer(inkedit::EditorTimer timer) override;
    void CapturePointer(bool captured) override;
    void PointerShapeChanged() override;
    // (painting: rich_ink_paint_win.cpp)
    void Repaint(const PixelRect& r) override;
    void Reshow(const PixelRect& r) override;
    void LiveStrokeGrew() override;
    // (recognized words: rich_ink_words_win.cpp)
    void WordTapped() override;
    void WriterFormsChanged() override;
    // (clipboard: rich_ink_edit_win.cpp)
    bool PutOnClipboard(const InkContent& content) override;
    std::optional<InkContent> ReadClipboard() override;
};

// --- view (rich_ink_view_win.cpp) ----------------------------------------------------------
// The pointer's shape for what it does now: writing, typing, or a selection rectangle.
LPCWSTR PointerCursor(const RichInkControl& c);

// --- painting (rich_ink_paint_win.cpp) ---------------------------------------------------
void Damage(RichInkControl& c, const RECT& r);
void DamageAll(RichInkControl& c);
void Paint(RichInkControl& c);
// Copies the whole up-to-date picture into dc (WM_PRINTCLIENT).
void PrintClient(RichInkControl& c, HDC dc);

// --- pointer and keyboard (rich_ink_input_win.cpp) ---------------------------------------
void OnKeyDown(RichInkControl& c, WPARAM key);
void OnChar(RichInkControl& c, WPARAM ch);

// --- recognized words (rich_ink_words_win.cpp) ------------------------------------------
// RIM_ALTERNATES: true when a reading (or the ink) was chosen.
bool ShowAlternates(RichInkControl& c);
// RIM_SETFORMSFILE and RIM_FORGETFORMS.
bool SetFormsFile(RichInkControl& c, const wchar_t* path);
bool ForgetForms(RichInkControl& c);

// --- clipboard and streams (rich_ink_edit_win.cpp) ---------------------------------------
bool CanPaste();
LRESULT StreamOut(RichInkControl& c, EDITSTREAM* stream);
LRESULT StreamIn(RichInkControl& c, EDITSTREAM* stream);

} // namespace richink
