#pragma once
// A screen reader's questions to an accessible object, by child id, with the answers as
// plain values: "(none)" for a text the object does not give, -1 for a missing role.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

inline VARIANT Child(LONG id) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

class AccessibleReader {
public:
    // Takes over one reference to `object`.
    explicit AccessibleReader(IAccessible* object = nullptr) : object(object) {}
    ~AccessibleReader() {
        if (object) {
            object->Release();
        }
    }
    AccessibleReader(const AccessibleReader&) = delete;
    AccessibleReader& operator=(const AccessibleReader&) = delete;

    std::wstring Name(LONG id) { return Text(&IAccessible::get_accName, id); }
    std::wstring Value(LONG id) { return Text(&IAccessible::get_accValue, id); }
    std::wstring Action(LONG id) { return Text(&IAccessible::get_accDefaultAction, id); }
    LONG Role(LONG id) {
        VARIANT role;
        VariantInit(&role);
        object->get_accRole(Child(id), &role);
        return role.vt == VT_I4 ? role.lVal : -1;
    }
    LONG Count() {
        LONG count = -1;
        object->get_accChildCount(&count);
        return count;
    }
    std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        for (LONG id = 1; id <= Count(); ++id) {
            names.push_back(Name(id));
        }
        return names;
    }
    // The id of the child named `name`, or 0.
    LONG Find(const std::wstring& name) {
        for (LONG id = 1; id <= Count(); ++id) {
            if (Name(id) == name) {
                return id;
            }
        }
        return 0;
    }

    IAccessible* object;

private:
    std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), LONG id) {
        BSTR text = nullptr;
        if ((object->*get)(Child(id), &text) != S_OK) {
            return L"(none)";
        }
        std::wstring result(text, SysStringLen(text));
        SysFreeString(text);
        return result;
    }
};
