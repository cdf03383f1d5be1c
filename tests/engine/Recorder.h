/*
 * Provides a component that turns the engine's lifecycle calls into text lines in a journal owned
 * by the caller, so that their order can be compared as a plain list. It also describes some of
 * its fields and two methods to the engine by name.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace enginetest {

/// A component that writes every hook it receives into a shared journal, as "name:Hook".
class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
public:
    Recorder() = default;
    Recorder(std::vector<std::string>& journalIn, std::string labelIn)
        : journal(&journalIn), label(std::move(labelIn)) {}

    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    engine::Ref<engine::GameObject> other;
    engine::Ref<Recorder> peer;
    int number = 0;

    // The base class describes itself first and Recorder adds to that. `journal` is not described,
    // so it has to be set from code.
    static void Describe(engine::Describer& d) {
        Component::Describe(d);
        d.Field("label", &Recorder::label)
            .Field("other", &Recorder::other)
            .Field("peer", &Recorder::peer)
            .Field("number", &Recorder::number);
        d.Method("Ping", &Recorder::Ping);
        d.Method("Add", &Recorder::Add);
    }
    void Ping() { Note("Ping"); }
    void Add(int amount) { number += amount; }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) {
        // A default-built Recorder has no journal, and its hooks then do nothing.
        if (journal) {
            journal->push_back(label + ":" + what);
        }
    }
};

}  // namespace enginetest
