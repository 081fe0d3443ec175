#pragma once
// The request queue of a worker thread: fixed-size 80-byte records (the navigation and
// route-search threads' messages) copied in and out by value, first in first out. The queue has
// no lock of its own: the owner of each queue guards it. When the last record is taken out, the
// storage is released.

#include <array>
#include <cstddef>
#include <cstring>
#include <deque>
#include <type_traits>

class CRecordQueue {
public:
    static constexpr std::size_t kRecordSize = 80;

    template <class T>
    void AddTail(const T& record)
    {
        CheckRecord<T>();
        Slot slot;
        std::memcpy(slot.data(), &record, kRecordSize);
        m_slots.push_back(slot);
    }
    // Takes the first record out into *out; false when the queue is empty.
    template <class T>
    bool RemoveHead(T* out)
    {
        CheckRecord<T>();
        if (m_slots.empty())
            return false;
        if (out)
            std::memcpy(static_cast<void*>(out), m_slots.front().data(), kRecordSize);
        return DropHead();
    }
    // Copies the first record without taking it out; false when the queue is empty.
    template <class T>
    bool GetHead(T* out) const
    {
        CheckRecord<T>();
        if (m_slots.empty())
            return false;
        std::memcpy(static_cast<void*>(out), m_slots.front().data(), kRecordSize);
        return true;
    }
    // Drops the first record; false when the queue is empty.
    bool DropHead();
    int GetCount() const { return static_cast<int>(m_slots.size()); }
    bool IsEmpty() const { return m_slots.empty(); }
    void RemoveAll() { Release(); }

private:
    using Slot = std::array<unsigned char, kRecordSize>;
    template <class T>
    static constexpr void CheckRecord()
    {
        static_assert(sizeof(T) == kRecordSize, "queue records are 80 bytes");
        static_assert(std::is_trivially_copyable_v<T>, "queue records are copied by value");
    }
    void Release() { std::deque<Slot>().swap(m_slots); }

    std::deque<Slot> m_slots;
};
