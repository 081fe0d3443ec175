#pragma once
// A pseudo-terminal for tests of serial-port users: the test holds the master side and writes
// what a receiver would send; the program under test opens the slave side through a port name
// mapped to it (SerialPorts::Map). Both sides are raw (no echo, no line editing).

#include <string>
#include <string_view>

class PtyPair {
public:
    PtyPair();  // fails the test when no pseudo-terminal can be had
    ~PtyPair(); // closes the master: the slave side sees the device go away
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& SlavePath() const { return m_slave; }
    // Writes all of data to the master (the receiver's side).
    bool Write(std::string_view data);
    // Reads what the program wrote to the port, waiting at most ms.
    std::string Read(int ms);
    // Closes the master now (the device vanishes).
    void Close();
    bool IsOpen() const { return m_master >= 0; }

private:
    int m_master = -1;
    std::string m_slave;
};
