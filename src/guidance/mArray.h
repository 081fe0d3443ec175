#pragma once
// mArray: a growable array of plain records with a fixed growth step, as the junction renderer
// keeps its route points. Growth that cannot be had (a capacity that overflows, or no memory) is
// logged and leaves the array as it was; the access that asked for it fails (null), so nothing is
// ever written past the buffer.

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "base/DebugLog.h"

template <typename T>
class mArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit mArray(int growBy = 256, int preallocate = 0) : m_nGrowBy(growBy > 0 ? growBy : 1)
    {
        if (preallocate > 0 && Reserve(preallocate))
            m_nSize = 0;
    }
    ~mArray() { std::free(m_pData); }
    mArray(const mArray&) = delete;
    mArray& operator=(const mArray&) = delete;

    int GetSize() const { return m_nSize; }
    int GetCapacity() const { return m_nCapacity; }
    T* GetData() { return m_pData; }
    const T* GetData() const { return m_pData; }

    // Sets the number of elements; new elements are zero. false when the growth failed.
    bool SetSize(int n)
    {
        if (n < 0)
            return false;
        if (n > m_nCapacity && !Reserve(n))
            return false;
        if (n > m_nSize)
            std::memset(static_cast<void*>(m_pData + m_nSize), 0, sizeof(T) * static_cast<std::size_t>(n - m_nSize));
        m_nSize = n;
        return true;
    }
    void RemoveAll() { m_nSize = 0; }
    // Drops the elements and the buffer.
    void FreeAll()
    {
        std::free(m_pData);
        m_pData = nullptr;
        m_nSize = m_nCapacity = 0;
    }

    // The element at index, growing the array to index + 1 when it lies beyond the end; null when
    // the index is negative or the growth failed.
    T* At(int index)
    {
        if (index < 0)
            return nullptr;
        if (index >= m_nSize && !SetSize(index + 1))
            return nullptr;
        return &m_pData[index];
    }
    const T* Get(int index) const { return index >= 0 && index < m_nSize ? &m_pData[index] : nullptr; }
    bool Add(const T& value)
    {
        T* slot = At(m_nSize);
        if (!slot)
            return false;
        *slot = value;
        return true;
    }

private:
    bool Reserve(int n)
    {
        const long long blocks = (static_cast<long long>(n) + m_nGrowBy - 1) / m_nGrowBy;
        const long long capacity = blocks * m_nGrowBy;
        if (capacity < 1 || capacity > 0x7FFFFFFF / static_cast<long long>(sizeof(T))) {
            DebugLog(u"mArray.h alloc Buffer Overrun [%d]\n", static_cast<int>(capacity));
            return false;
        }
        T* data = static_cast<T*>(std::malloc(sizeof(T) * static_cast<std::size_t>(capacity)));
        if (!data) {
            DebugLog(u"mArray.h alloc Buffer Overrun [%d]\n", static_cast<int>(capacity));
            return false;
        }
        if (m_pData && m_nSize > 0)
            std::memcpy(static_cast<void*>(data), m_pData, sizeof(T) * static_cast<std::size_t>(m_nSize));
        std::free(m_pData);
        m_pData = data;
        m_nCapacity = static_cast<int>(capacity);
        return true;
    }

    T* m_pData = nullptr;
    int m_nSize = 0;
    int m_nCapacity = 0;
    int m_nGrowBy;
};
