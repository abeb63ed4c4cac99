#pragma once
// The print-management server as a kind of the connection wizard: a label's server connection holds the
// server's address, login, group type and service ("Driver=OrvaneKDW;Server=...;UID=...;PWD=...;
// GroupTypeId=...;Service=..."). Its test logs in to the server's common service and checks that the
// service is offered there; it has no tables of its own.

// Adds the kind to the connection wizard's list (once; later calls do nothing).
void InstallWorkflowServerConnectionKind();
