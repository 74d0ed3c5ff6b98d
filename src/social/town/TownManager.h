#pragma once
// Town work rooms. For now it counts the resets a restart asks for.
class TownManager {
public:
    static TownManager& instance() {
        static TownManager manager;
        return manager;
    }
    void init_Town() { ++m_initCount; }
    int initCount() const { return m_initCount; }
    void reset() { m_initCount = 0; }

private:
    int m_initCount = 0;
};
