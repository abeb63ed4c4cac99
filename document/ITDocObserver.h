#pragma once
// A listener told of every change of a label document (the object browser is one).

class CQuorviID32Doc;

class ITDocObserver {
public:
    virtual ~ITDocObserver() = default;
    virtual void OnDocumentChanged(CQuorviID32Doc* document) = 0;
};
