/*
 * Creates a pane of the RichInk window class inside a visible popup STATIC window for each test,
 * and offers helpers that drive it with synchronous messages and read it back. Content() streams
 * the pane out through WriteMemory and decodes the bytes, and Load() encodes content and streams
 * it in through ReadMemory, so both directions go through the pane's own stream format. The
 * picture helpers render into a pane-sized memory bitmap through Capture, and DarkPixels counts
 * dark pixels in a rectangle of a fresh capture. SetUp must pass before any helper is used,
 * because every helper sends to pane.
 */
#pragma once
// A "RichInk" pane inside a popup parent, as the program creates it, with helpers that drive
// it through messages and read its content back through its own stream.
#include "ink/ink_format.h"
#include "ink/rich_ink.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// Readable test output for the pane's content.
inline void PrintTo(const InkContent& content, std::ostream* os) {
    *os << "{text of " << content.text.size() << " units, " << content.strokes.size()
        << " strokes}";
}

namespace richink_test {

inline constexpr DWORD PaneStyle = 0x50200104;
inline constexpr int PaneWidth = 240;
// Capture and DarkPixels size their bitmap by these values, and the parent is 20 pixels larger
// each way.
inline constexpr int PaneHeight = 200;

// Byte source or sink for EM_STREAMIN / EM_STREAMOUT.
struct MemoryStream {
    std::vector<std::uint8_t> bytes;
    std::size_t readPos = 0;
    // With the default limit, a read hands over everything that is left in one call.
    std::int32_t chunkLimit = 1 << 30; // gives at most this many bytes per call
    std::uint32_t failWith = 0;        // returned from the call after failAfter calls
    // A value of -1 never fails. Calls are only counted while failAfter is 0 or more, so with
    // failAfter 2 the first two calls succeed and the third returns failWith.
    int failAfter = -1;
    int calls = 0;
};

inline std::uint32_t RICH_INK_CALLBACK ReadMemory(std::uintptr_t cookie, std::uint8_t* buffer,
                                                  std::int32_t count, std::int32_t* done) {
    auto& s = *reinterpret_cast<MemoryStream*>(cookie);
    *done = 0;
    // On failure *done stays 0 and the pane gets failWith.
    if (s.failAfter >= 0 && s.calls++ >= s.failAfter)
        return s.failWith;
    // With 10 bytes and chunkLimit 4, successive calls give 4, 4, 2 and then 0, and the 0-byte
    // result with status 0 marks the end of the data.
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(
        {std::size_t(count), std::size_t(s.chunkLimit), s.bytes.size() - s.readPos}));
    std::memcpy(buffer, s.bytes.data() + s.readPos, std::size_t(n));
    s.readPos += std::size_t(n);
    *done = n;
    return 0;
}

inline std::uint32_t RICH_INK_CALLBACK WriteMemory(std::uintptr_t cookie, std::uint8_t* buffer,
                                                   std::int32_t count, std::int32_t* done) {
    auto& s = *reinterpret_cast<MemoryStream*>(cookie);
    // Every successful call takes all count bytes.
    if (s.failAfter >= 0 && s.calls++ >= s.failAfter)
        return s.failWith;
    s.bytes.insert(s.bytes.end(), buffer, buffer + count);
    *done = count;
    return 0;
}

class RichInkPane : public ::testing::Test {
protected:
    void SetUp() override {
        // The class name is only usable after this succeeds, and a failed ASSERT here ends the
        // test before any window is made.
        ASSERT_TRUE(InitRichInkDLL());
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, PaneWidth + 20,
                                 PaneHeight + 20, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        pane = CreateWindowExW(0, RichInkClassName, L"", PaneStyle, 0, 0, PaneWidth, PaneHeight,
                               parent, nullptr, nullptr, nullptr);
        ASSERT_NE(pane, nullptr);
    }

    void TearDown() override {
        // Destroying the parent also destroys its child, the pane.
        if (parent)
            DestroyWindow(parent);
    }

public:
    LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageW(pane, msg, w, l); }

    std::wstring Text() {
        wchar_t buffer[200] = {};
        // At most 199 units plus the terminator are read, so longer text comes back cut.
        GetWindowTextW(pane, buffer, 200);
        return buffer;
    }

    void Type(const std::wstring& keys) {
        for (wchar_t ch : keys)
            Send(WM_CHAR, ch);
    }

    // Shift and Control are set in the thread's keyboard state during the synchronous WM_KEYDOWN
    // and cleared afterwards. No WM_KEYUP or WM_CHAR is sent.
    void Key(WPARAM key, bool shift = false, bool ctrl = false) {
        BYTE state[256] = {};
        GetKeyboardState(state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        state[VK_CONTROL] = ctrl ? 0x80 : 0;
        SetKeyboardState(state);
        Send(WM_KEYDOWN, key);
        state[VK_SHIFT] = state[VK_CONTROL] = 0;
        SetKeyboardState(state);
    }

    void Drag(std::vector<POINT> path, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
        // The path must not be empty. A one-point path gives a press and release at the same spot.
        // Coordinates are packed into 16 bits each by MAKELPARAM.
        Send(down, MK_LBUTTON, MAKELPARAM(path.front().x, path.front().y));
        for (std::size_t i = 1; i < path.size(); ++i)
            Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(path[i].x, path[i].y));
        Send(up, 0, MAKELPARAM(path.back().x, path.back().y));
    }

    std::vector<std::uint8_t> StreamOut() {
        MemoryStream sink;
        EDITSTREAM es{reinterpret_cast<std::uintptr_t>(&sink), 0, WriteMemory};
        const LRESULT n = Send(EM_STREAMOUT, 0x10802, reinterpret_cast<LPARAM>(&es));
        EXPECT_EQ(es.dwError, 0u);
        // The count the pane reports must match the bytes the sink received.
        EXPECT_EQ(static_cast<std::size_t>(n), sink.bytes.size());
        return sink.bytes;
    }

    // What the pane holds, read back through its own stream.
    InkContent Content() {
        InkContent content;
        EXPECT_EQ(DecodeInkContent(StreamOut(), content), InkFormatStatus::Ok);
        return content;
    }

    LRESULT StreamIn(MemoryStream& source, EDITSTREAM* out = nullptr) {
        EDITSTREAM es{reinterpret_cast<std::uintptr_t>(&source), 0, ReadMemory};
        const LRESULT n = Send(EM_STREAMIN, 0x10802, reinterpret_cast<LPARAM>(&es));
        // The filled-in EDITSTREAM is copied out so callers can check dwError after a failing
        // source.
        if (out)
            *out = es;
        return n;
    }

    void Load(const InkContent& content) {
        MemoryStream source{EncodeInkContent(content)};
        // The whole encoded buffer must be taken in, since the source has no chunk limit or
        // failure set.
        ASSERT_EQ(StreamIn(source), static_cast<LRESULT>(source.bytes.size()));
    }

    // The pane's picture as 0xRRGGBB values, row by row.
    std::vector<std::uint32_t> Pixels() {
        return Capture(
            [&](HDC dc) { Send(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT); });
    }

    // What the window shows now, read back from its own device context: nothing is drawn
    // or painted for it.
    std::vector<std::uint32_t> WindowPixels() {
        return Capture([&](HDC dc) {
            RECT client;
            GetClientRect(pane, &client);
            HDC window = GetDC(pane);
            // The window's own device context is copied as it is, without asking the pane to
            // paint.
            BitBlt(dc, 0, 0, client.right, client.bottom, window, 0, 0, SRCCOPY);
            ReleaseDC(pane, window);
        });
    }

    // The pixels draw(dc) leaves in a pane-sized bitmap, as 0xRRGGBB values, row by row.
    template <typename Draw> std::vector<std::uint32_t> Capture(Draw draw) {
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, PaneWidth, PaneHeight);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // Outside the client area (the scroll bar) stays white.
        PatBlt(dc, 0, 0, PaneWidth, PaneHeight, WHITENESS);
        draw(dc);
        SelectObject(dc, old);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = PaneWidth;
        // A negative height makes the rows top-down, so pixel (x, y) sits at index y * PaneWidth +
        // x.
        info.bmiHeader.biHeight = -PaneHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        std::vector<std::uint32_t> pixels(std::size_t(PaneWidth) * PaneHeight);
        // The bitmap is selected out of dc first, because GetDIBits reads a bitmap that is not
        // selected into a device context.
        GetDIBits(dc, bitmap, 0, PaneHeight, pixels.data(), &info, DIB_RGB_COLORS);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        for (auto& p : pixels)
            p &= 0xFFFFFF;
        return pixels;
    }

    static bool Dark(std::uint32_t pixel) {
        // A pixel is dark when its channel sum is below 384: 0x7F7F7F counts, 0x808080 does not.
        return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 3 * 128;
    }

    // Dark pixels inside [x0, x1) x [y0, y1).
    int DarkPixels(int x0, int y0, int x1, int y1) {
        const auto pixels = Pixels();
        int n = 0;
        // The rectangle is clipped to the pane, so an empty rectangle or one fully outside gives
        // 0. Each call takes a new capture.
        for (int y = std::max(0, y0); y < std::min(PaneHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(PaneWidth, x1); ++x)
                n += Dark(pixels[std::size_t(y) * PaneWidth + std::size_t(x)]) ? 1 : 0;
        return n;
    }

    HWND pane = nullptr;

private:
    HWND parent = nullptr;
};

inline InkStroke Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    // These strokes are two-point strokes of width 2 with 0 as the last member, like the stroke in
    // Origin.
    return InkStroke{{{x0, y0}, {x1, y1}}, 2, 0};
}

} // namespace richink_test
