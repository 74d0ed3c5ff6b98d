#pragma once
// The level-package store list. For now it counts the resets a restart asks for.
class LevelPackageManager {
public:
    static LevelPackageManager& instance();
    void init() { ++m_initCount; }
    int initCount() const { return m_initCount; }
    void reset() { m_initCount = 0; }

private:
    int m_initCount = 0;
};
