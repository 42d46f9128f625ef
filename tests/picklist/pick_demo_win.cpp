// Shows a pick list of 20 notes at (100, 100) and prints what was picked, for the
// end-to-end test that drives it with the real pointer and keyboard. The first line gives
// the row height, so the driver knows where the rows are.
#include "picklist/popup_list_win.h"

#include <cstdio>
#include <cwchar>

int main() {
    PopupList list;
    for (int i = 0; i < 20; ++i) {
        wchar_t name[32];
        std::swprintf(name, 32, L"Note %02d", i);
        ItemSpec spec;
        spec.mode = InsertSorted;
        spec.text = name;
        spec.data = static_cast<std::uint32_t>(500 + i);
        list.AddItem(spec);
    }
    list.SetBackColor(0xFFF0C8);
    std::printf("row height %d\n", list.RowHeight());
    std::fflush(stdout);
    const RECT bounds{0, 0, 800, 600};
    std::printf("picked %u\n", list.ShowModal(nullptr, 100, 100, &bounds));
    return 0;
}
