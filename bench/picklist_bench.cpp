// Filling the pick list the way the note list does: 10,000 sorted inserts, with the names
// arriving in order, shuffled, and in reverse order. The last case starts from a list that
// is out of order, so every sorted insert has to look at every item.
#include "picklist/list_model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A view with no window: empty client rect, and no-op lowercasing, invalidation and scroll range,
// so the timing is the model's own work.
class NoWindow : public ListView {
public:
    bool HasWindow() const override { return false; }
    ListRect ClientRect() const override { return {}; }
    // One width unit per character, a cheap width that does not depend on any font.
    int TextWidth(const ListChar*, int length) const override { return length; }
    void LowerCase(ListChar*, int) const override {}
    void Invalidate(const ListRect&) override {}
    void SetScrollRange(ScrollBar, int, int, int) override {}
};

// A ListModel subclass used only to build a model over the given view.
class BenchList : public ListModel {
public:
    explicit BenchList(ListView& view) : ListModel(view) {}
};

// OutOfOrder is not a name order; NoteNames leaves those names in order, and FillSorted adds the
// two out-of-order items.
enum Order { InOrder, Shuffled, Reversed, OutOfOrder };

std::vector<std::basic_string<ListChar>> NoteNames(int count, Order order) {
    std::vector<std::basic_string<ListChar>> names;
    for (int i = 0; i < count; ++i) {
        std::basic_string<ListChar> name;
        // Numbers from 100000 keep six digits, so text order matches numeric order: i = 0 gives
        // "Note 100000", i = 9999 gives "Note 109999".
        for (char c : "Note " + std::to_string(100000 + i)) {
            name += static_cast<ListChar>(c);
        }
        names.push_back(name);
    }
    if (order == Shuffled) {
        // A fixed seed, so every run shuffles the names the same way.
        std::mt19937 random(1);
        std::shuffle(names.begin(), names.end(), random);
    } else if (order == Reversed) {
        std::reverse(names.begin(), names.end());
    }
    return names;
}

void FillSorted(benchmark::State& state) {
    const auto names = NoteNames(static_cast<int>(state.range(0)), Order(state.range(1)));
    NoWindow view;
    for (auto _ : state) {
        // A fresh list each iteration, so every fill starts empty; building and destroying it is
        // timed too.
        BenchList list(view);
        if (state.range(1) == OutOfOrder) {
            // In character-code order '~' is above and '!' below every "Note" name; appending them
            // high before low leaves the list out of order.
            const ListChar high[] = {'~', 0};
            const ListChar low[] = {'!', 0};
            for (const ListChar* text : {high, low}) {
                ItemSpec spec;
                spec.mode = InsertAtEnd;
                spec.text = text;
                list.AddItem(spec);
            }
        }
        // Each name gets its own data value, counting up from 500.
        std::uint32_t data = 500;
        for (const auto& name : names) {
            ItemSpec spec;
            spec.mode = InsertSorted;
            spec.text = name.c_str();
            spec.data = data++;
            benchmark::DoNotOptimize(list.AddItem(spec));
        }
    }
}

} // namespace

// Four runs of 10,000 items each, with the order as the second argument.
BENCHMARK(FillSorted)
    ->ArgNames({"items", "order"})
    ->Args({10000, InOrder})
    ->Args({10000, Shuffled})
    ->Args({10000, Reversed})
    ->Args({10000, OutOfOrder})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
