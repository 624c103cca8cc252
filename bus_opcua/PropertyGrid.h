#pragma once
// A property grid as the settings dialog's advanced page holds it: named groups of rows, each a name
// and a value text, drawn as two columns under the group's heading. It only shows values; nothing here
// edits them.
#include <string>
#include <vector>

#include "platform/ui/Window.h"

class CPropertyGrid : public platform::Window {
  public:
    struct Property {
        std::string name;
        std::string value;
    };
    struct Group {
        std::string name;
        std::vector<Property> properties;
    };

    // A child window of parent with that id; false when it cannot be made.
    bool Create(const platform::Rect& rect, platform::HWND parent, int id);
    // Answers the new group's index.
    int AddGroup(const std::string& name);
    // Appends a row to a group; nothing for an index that is not a group's.
    void AddProperty(int group, const std::string& name, const std::string& value);
    const std::vector<Group>& Groups() const { return m_groups; }

  protected:
    void OnPaint() override;
    bool OnEraseBkgnd(platform::DeviceContext& dc) override;

  private:
    std::vector<Group> m_groups;
};
