#pragma once
// CBaseObject: the trivial base of the program's plain objects, with a virtual destructor so that
// an object deleted through it is destroyed whole.

class CBaseObject {
public:
    CBaseObject() = default;
    virtual ~CBaseObject() = default;
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;
};
