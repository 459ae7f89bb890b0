#include "form_controls.h"

#include "window_query.h"

#include <stdexcept>
#include <utility>

FormControls::FormControls(std::string label, HWND window, const std::vector<expected::Component>& table)
    : label_(std::move(label)), window_(window), table_(&table)
{
    if (window_ != nullptr)
        find_controls();
}

void FormControls::find_controls()
{
    std::map<std::string, size_t> next_child; // per parent: where the search goes on
    for (const auto& row : table()) {
        HWND parent = row.parent.empty() ? window_ : (has_control(row.parent) ? controls_.at(row.parent) : nullptr);
        if (parent == nullptr)
            continue;
        const auto children = child_windows(parent);
        const std::string wanted = expected::window_class(row.kind);
        for (size_t& index = next_child[row.parent]; index < children.size(); ++index) {
            if (class_name(children[index]) == wanted) {
                controls_[row.name] = children[index++];
                break;
            }
        }
    }
}

HWND FormControls::control(const std::string& name) const
{
    const auto found = controls_.find(name);
    if (found == controls_.end())
        throw std::runtime_error(label_ + " has no window for control " + name);
    return found->second;
}

std::string FormControls::name_of(HWND window) const
{
    for (const auto& [name, control_window] : controls_) {
        if (control_window == window)
            return name;
    }
    if (window == window_)
        return label_;
    return describe_window(window);
}
