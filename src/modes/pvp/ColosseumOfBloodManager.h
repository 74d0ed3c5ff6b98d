#pragma once
// The cross-server league. For now it counts the challenger-list requests.
class ColosseumOfBloodManager {
public:
    static ColosseumOfBloodManager& instance();
    void SendChallengersList() { ++m_sent; }
    int sentCount() const { return m_sent; }
    void reset() { m_sent = 0; }

private:
    int m_sent = 0;
};
