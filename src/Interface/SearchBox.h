#pragma once
// The main view's search: a text field, opened by "/" or the search button, that matches the
// typed prefix against the name of every star system, star, planet and moon (ignoring case)
// and lists the first few matches; a tap on one, or up/down and enter, glides the camera to
// it and then zooms in on a star, planet or moon, and escape closes the field.
//
// Children of the "Search Box" object (built by build()):
//   0 "Search Button"   opens the field
//   1 "Search Panel"    shown while open: 0 "Search Field" (the query), 1 "Search Status"
//                       ("No match", or how to pick), then "Search Match 0" … one button a row

#include "platform/scene/Component.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class SpaceObject;
class UiTextLabel;

class SearchBox : public ComponentOf<SearchBox> {
public:
    /// Rows in the list of matches.
    static constexpr std::size_t MaxMatches = 8;
    /// Longest query, bytes of UTF-8.
    static constexpr std::size_t MaxQueryLength = 48;

    std::string query;                  ///< what the user typed
    std::vector<SpaceObject*> matches;  ///< at most MaxMatches, best first
    int selected = 0;                   ///< the highlighted row; 0 when there are no matches

    SearchBox() = default;
    SearchBox(const SearchBox&) = default;
    /// Gives the keyboard back when the field goes while open.
    ~SearchBox() override;

    /// Adds a "Search Box" object with its button, panel and rows under the parent.
    static SearchBox& build(GameObject& parent);

    int executionOrder() const override;
    /// Takes the children by index; the field starts closed.
    void Start() override;
    /// Opens on "/", reads typing, up/down, enter and escape while open; hides the button in
    /// cinematic mode and closes when the main view is left.
    void Update() override;

    bool isOpen() const { return open_; }
    /// Opens the field with an empty query and takes the keyboard.
    void open();
    /// Closes the field and gives the keyboard back.
    void close();
    /// Replaces the query and lists its matches (the first one highlighted).
    void setQuery(std::string text);
    /// Glides the camera to the match in that row and closes; once the glide ends, a star,
    /// planet or moon is zoomed in on. False (and stays open) when there is no such row or
    /// no camera.
    bool pick(std::size_t row);

    /// Every star system, star, planet and moon whose name starts with the query, ignoring
    /// case (ASCII letters): bodies of the star system with index currentSystem first, then
    /// by name, then in catalogue order; at most `limit`. None for an empty query.
    static std::vector<SpaceObject*> findMatches(std::string_view query, short currentSystem,
                                                 std::size_t limit = MaxMatches);
    /// The name a match is listed and compared by: a star system's own name for its
    /// barycentre, the object's name otherwise.
    static std::string nameOf(const SpaceObject& body);
    /// A row's text: the name and what the body is ("Moon — moon of Earth").
    static std::string describe(const SpaceObject& body);

private:
    void refreshRows();
    void showPanel(bool shown);

    bool open_ = false;
    GameObject* button_ = nullptr;
    GameObject* panel_ = nullptr;
    UiTextLabel* field_ = nullptr;
    UiTextLabel* status_ = nullptr;
    std::vector<GameObject*> rows_;
};
