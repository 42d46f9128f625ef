/*
 * Reads and writes the writer's forms file. ReadWriterForms reads the whole file through ReadWhole
 * and hands the bytes to WriterForms::Load, with the network hash taken from freshly made empty
 * forms. When the bytes can't be read or are refused, it falls back to those empty forms.
 * WriteWriterForms serializes with Save, then writes and flushes a .tmp file beside the target and
 * moves it over the target; on any failure it deletes the temporary.
 */
#include "ink/writer_forms_file_win.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ink/recognizer/recognizer.h"

namespace richink {
namespace {

// Far more than the most forms ever kept take: anything larger is not such a file.
constexpr DWORD LargestFile = 256 * 1024;

bool ReadWhole(const std::wstring& path, std::vector<std::uint8_t>& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const DWORD size = GetFileSize(file, nullptr);
    // A file larger than LargestFile is never read, so bytes keeps its old contents and the call
    // reports failure.
    bool read = size != INVALID_FILE_SIZE && size <= LargestFile;
    if (read) {
        bytes.resize(size);
        DWORD got = 0;
        read = ReadFile(file, bytes.data(), size, &got, nullptr) && got == size;
    }
    CloseHandle(file);
    return read;
}

} // namespace

recognizer::WriterForms ReadWriterForms(const std::wstring& path) {
    recognizer::WriterForms empty = NewWriterForms();
    std::vector<std::uint8_t> bytes;
    // Checked before reading, so that a file which exists but can't be read or is too large is
    // replaced by empty forms, while a missing file is not created here.
    const bool exists = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!ReadWhole(path, bytes)) {
        if (exists)
            WriteWriterForms(path, empty);
        return empty;
    }
    std::optional<recognizer::WriterForms> forms =
        recognizer::WriterForms::Load(bytes, empty.NetworkHashValue());
    if (!forms) {
        WriteWriterForms(path, empty);
        return empty;
    }
    return std::move(*forms);
}

bool WriteWriterForms(const std::wstring& path, const recognizer::WriterForms& forms) {
    const std::vector<std::uint8_t> bytes = forms.Save();
    const std::wstring temporary = path + L".tmp";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // Flushing before the move puts the bytes on disk first, so the rename can't expose a file
    // whose contents are still unwritten.
    bool done = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                written == bytes.size() && FlushFileBuffers(file);
    CloseHandle(file);
    done = done && MoveFileExW(temporary.c_str(), path.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    // The target keeps its old contents whenever the temporary is left behind and removed.
    if (!done)
        DeleteFileW(temporary.c_str());
    return done;
}

} // namespace richink
