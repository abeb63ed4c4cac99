#pragma once
// What an object tells the label that holds it: the label keeps its id index and its pending data
// sources in step with the objects through this link. It is never copied or written.

#include <QString>

class CLabelObj;

class CLabelObjHost {
public:
    virtual ~CLabelObjHost() = default;
    virtual void ObjectIdChanged(CLabelObj& obj, int oldId) = 0;
    // Called from the object's destructor: only the address and the id may be used.
    virtual void ObjectDestroyed(CLabelObj& obj) = 0;
    // The file a path in the object's data names (relative paths lie beside the label's document).
    virtual QString ResolvePath(const QString& stored) const { return stored; }
};
