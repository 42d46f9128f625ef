// Recognized words: their other readings in a pick list under the word, and the writer's
// forms that corrections teach, kept in their file.
#include "ink/rich_ink_control_win.h"
#include "ink/writer_forms_file_win.h"

#include "resources/resource.h"

#include <string>

namespace richink {

// The result of ShowAlternates is dropped here, so a tap that shows nothing or cancels the list
// does nothing further.
void RichInkControl::WordTapped() {
    ShowAlternates(*this);
}

// The forms are written to their file only when both a forms object and a file path exist;
// otherwise changes stay in memory only.
void RichInkControl::WriterFormsChanged() {
    if (writerForms && !formsFile.empty())
        WriteWriterForms(formsFile, *writerForms);
}

// The editor is detached before the forms are reset, so it never points at freed forms. A null or
// empty path leaves no forms at all and returns false. Otherwise the result is true only when the
// file gave at least one form.
bool SetFormsFile(RichInkControl& c, const wchar_t* path) {
    c.editor.SetWriterForms(nullptr);
    c.writerForms.reset();
    c.formsFile = path ? path : L"";
    if (c.formsFile.empty())
        return false;
    c.writerForms = std::make_unique<recognizer::WriterForms>(ReadWriterForms(c.formsFile));
    c.editor.SetWriterForms(c.writerForms.get());
    return !c.writerForms->Empty();
}

// Clears the forms in memory, then writes the emptied set so the file forgets them too. Returns
// false when no forms are loaded.
bool ForgetForms(RichInkControl& c) {
    if (!c.writerForms)
        return false;
    c.writerForms->Clear();
    return WriteWriterForms(c.formsFile, *c.writerForms);
}

bool ShowAlternates(RichInkControl& c) {
    inkedit::InkEditor& editor = c.editor;
    const std::vector<std::u16string> readings = editor.Alternates();
    const std::optional<PixelRect> word = editor.AlternatesWordRect();
    if (readings.empty() || !word)
        return false;
    if (!c.alternates)
        c.alternates = std::make_unique<PopupList>();
    PopupList& list = *c.alternates;
    list.Clear();
    list.SetScreenScale(editor.Settings().screenScale);
    // Item data: 1 + the reading's index, and after the readings the ink.
    const auto inkData = static_cast<std::uint32_t>(readings.size() + 1);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        ItemSpec item;
        item.text = reinterpret_cast<const ListChar*>(readings[i].c_str());
        item.data = static_cast<std::uint32_t>(i + 1);
        list.AddItem(item);
    }
    wchar_t inkLabel[64] = L"";
    LoadStringW(GetModuleHandleW(nullptr), IDS_ALTERNATE_INK, inkLabel, 64);
    ItemSpec ink;
    ink.text = inkLabel;
    ink.data = inkData;
    list.AddItem(ink);
    // The first reading starts selected.
    list.SelectItemByData(1);

    // The list opens under the word at its bottom-left corner, converted to screen coordinates,
    // and is owned by the top-level window.
    POINT at{word->left, word->bottom};
    ClientToScreen(c.hwnd, &at);
    HWND owner = GetAncestor(c.hwnd, GA_ROOT);
    const std::uint32_t picked = list.ShowModal(owner, at.x, at.y, nullptr);
    list.Clear();
    if (picked == 0)
        return false;
    if (picked == inkData)
        return editor.WordToInk();
    // The item data is turned back into an index: picking 2 chooses readings[1].
    return editor.ChooseAlternate(readings[picked - 1]);
}

} // namespace richink
