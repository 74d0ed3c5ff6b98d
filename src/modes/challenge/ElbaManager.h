#pragma once
// The relay tower. For now it counts the resets a restart asks for.
class ElbaManager {
public:
    static ElbaManager& instance() {
        static ElbaManager manager;
        return manager;
    }
    void init_Elba() { ++m_initCount; }
    int initCount() const { return m_initCount; }
    void reset() { m_initCount = 0; }

private:
    int m_initCount = 0;
};
