#pragma once
// A dialog test against the spyne service: the program's services with preferences that point at the
// service and hold its login, and a helper that stores a template on the server.

#include "tests/server/support/WorkflowServiceProcess.h"
#include "tests/support/ServicesTest.h"

#include <QByteArray>

class WorkflowDialogTest : public testsupport::ServicesTest {
protected:
    void SetUp() override;

    // Uploads bytes as a new template of service 1 (into the Work In Progress bin); returns its record id.
    int StoreTemplate(const QString& name, const QByteArray& bytes, const QString& changeOrderNumber = {});

    WorkflowServiceProcess service;
};
