// Reads arbitrary bytes as a file of the writer's forms: whatever is accepted must save back
// to the very same bytes, stay within its bounds and lift characters by finite amounts.
#include "ink/recognizer/writer_forms.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The network hash the seed files were written for.
constexpr std::uint32_t Network = 0x1234abcd;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace recognizer;
    const std::optional<WriterForms> forms = WriterForms::Load({data, size}, Network);
    if (!forms)
        return 0;
    Check(forms->Size() <= MaxForms);
    Check(forms->Save() == std::vector<std::uint8_t>(data, data + size));
    std::vector<float> form(FormSize);
    for (std::size_t i = 0; i < FormSize; ++i)
        form[i] = static_cast<float>(i % 7);
    for (const auto& [character, lift] : forms->Lifts(form))
        Check(std::isfinite(lift) && lift > 0 && lift <= 8.01f);
    WriterForms grown = *forms;
    grown.Add(u'7', form);
    Check(grown.Size() <= MaxForms);
    return 0;
}
