// The descendants of a window of one kind, in creation order: a page's
// fields, a group's boxes, a dialog's buttons; and a shown top-level window
// of one kind.
#pragma once

#include <wx/toplevel.h>
#include <wx/window.h>

#include <vector>

template <class T>
void CollectWindows(wxWindow* parent, std::vector<T*>& found)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* t = dynamic_cast<T*>(child))
            found.push_back(t);
        CollectWindows(child, found);
    }
}

template <class T>
std::vector<T*> All(wxWindow* parent)
{
    std::vector<T*> found;
    CollectWindows(parent, found);
    return found;
}

// The shown top-level window of this kind, or null.
template <class T>
T* ShownTopLevel()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* t = dynamic_cast<T*>(window); t && t->IsShown())
            return t;
    return nullptr;
}
