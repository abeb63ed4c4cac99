#!/usr/bin/python3
"""A print-management server for trying and testing the program's server workflow.

Serves the four SOAP 1.1 services that the program calls (TemplateSvc.asmx, CommonSvc.asmx, LabelSvc.asmx,
ChangeTrackingWebService.asmx) with spyne, which checks every request against the services' schema, over an
SQLite store that it seeds on first use. Run it with Debian's own interpreter (python3-spyne):

    /usr/bin/python3 tools/orvane_workflow_service.py --port 8631 --database /tmp/workflow.sqlite

and set the program's server address to http://127.0.0.1:8631/ with the user "designer", password "label".
It prints "listening on http://127.0.0.1:<port>/" once it accepts requests (port 0 picks a free one).
"""

import argparse
import base64
import logging
import os
import sqlite3
import sys
from wsgiref.simple_server import WSGIRequestHandler, make_server

from spyne import Application, Array, Boolean, ByteArray, Integer32, Service, Unicode, rpc
from spyne.protocol.soap import Soap11
from spyne.server.wsgi import WsgiApplication
from spyne.util.wsgi_wrapper import WsgiMounter

DEFAULT_NAMESPACE = "http://workflow.orvane.invalid/services/"

LOGIN_INVALID = 110
NAME_EXISTS = 420
NOT_IN_WORK_IN_PROGRESS = 410
ALREADY_CHECKED_OUT = 450
DUPLICATE_CHANGE_ORDER = 661

SCHEMA = """
CREATE TABLE IF NOT EXISTS users (name TEXT PRIMARY KEY, password TEXT NOT NULL, group_type_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS services (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS bins (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS templates (
    id INTEGER PRIMARY KEY AUTOINCREMENT, service_id INTEGER NOT NULL, bin_id INTEGER NOT NULL,
    name TEXT NOT NULL, file_name TEXT NOT NULL, description TEXT NOT NULL, posted_by TEXT NOT NULL,
    status TEXT NOT NULL, checked_out INTEGER NOT NULL DEFAULT 0, data BLOB NOT NULL,
    asn_email TEXT, change_order_number TEXT, change_order_description TEXT, revision INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS affected_labels (template_id INTEGER NOT NULL, label_name TEXT NOT NULL,
    table_name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS change_tracking (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS layers (position INTEGER PRIMARY KEY, name TEXT NOT NULL);
"""

SEED = [
    ("INSERT INTO users VALUES (?, ?, ?)", ("designer", "label", 1)),
    ("INSERT INTO services VALUES (?, ?)", (1, "Shipping Labels")),
    ("INSERT INTO services VALUES (?, ?)", (2, "Product Labels")),
    ("INSERT INTO bins VALUES (?, ?)", (1, "Work In Progress")),
    ("INSERT INTO bins VALUES (?, ?)", (2, "Approved")),
    ("INSERT INTO change_tracking VALUES (?, ?)", ("ChangeOrderIsEnabled", "true")),
    ("INSERT INTO change_tracking VALUES (?, ?)", ("TrackingConfiguration", "UserSupplied")),
    ("INSERT INTO change_tracking VALUES (?, ?)", ("ChangeOrderPrefix", "ECO-")),
    ("INSERT INTO change_tracking VALUES (?, ?)", ("ChangeOrderSuffix", "")),
    ("INSERT INTO change_tracking VALUES (?, ?)", ("ChangeOrderDescriptionIsRequired", "false")),
    ("INSERT INTO change_tracking VALUES (?, ?)", ("ChgOrderNumberFieldName", "ECO Number")),
    ("INSERT INTO change_tracking VALUES (?, ?)", ("ChgOrderDescriptionFieldName", "ECO Description")),
    ("INSERT INTO layers VALUES (?, ?)", (1, "English")),
    ("INSERT INTO layers VALUES (?, ?)", (2, "French")),
    ("INSERT INTO layers VALUES (?, ?)", (3, "German")),
]

STORE = {"path": None}


def connect():
    db = sqlite3.connect(STORE["path"])
    db.row_factory = sqlite3.Row
    return db


def open_store(path, password):
    STORE["path"] = path
    with connect() as db:
        db.executescript(SCHEMA)
        if db.execute("SELECT COUNT(*) FROM users").fetchone()[0] == 0:
            for statement, values in SEED:
                db.execute(statement, values)
            db.execute("UPDATE users SET password = ? WHERE name = 'designer'", (password,))


def decode_password(encoded):
    # The program sends the password Base64-encoded from UTF-8.
    try:
        return base64.b64decode(encoded or "", validate=True).decode("utf-8")
    except (ValueError, UnicodeDecodeError):
        return None


def login_error(username, password, group_type_id):
    with connect() as db:
        row = db.execute("SELECT password, group_type_id FROM users WHERE name = ?", (username or "",)).fetchone()
    if row is None or row["password"] != decode_password(password) or row["group_type_id"] != group_type_id:
        return LOGIN_INVALID
    return 0


def setting(name):
    with connect() as db:
        row = db.execute("SELECT value FROM change_tracking WHERE name = ?", (name,)).fetchone()
    return row["value"] if row else ""


def change_order_error(number):
    if setting("ChangeOrderIsEnabled").lower() != "true" or not number:
        return 0
    with connect() as db:
        used = db.execute("SELECT 1 FROM templates WHERE change_order_number = ?", (number,)).fetchone()
    return DUPLICATE_CHANGE_ORDER if used else 0


LOGIN = [("username", Unicode), ("password", Unicode), ("groupTypeId", Integer32)]
CLIENT = [("clientToken", Unicode), ("licensedApplicationId", Unicode), ("licensedApplicationModuleId", Unicode)]


def args_of(*groups):
    return [kind for group in groups for _, kind in group]


class TemplateService(Service):
    @rpc(*args_of(LOGIN, [("templateRecordIds", Unicode)], CLIENT),
         _returns=(Array(Unicode), Array(Unicode), Integer32),
         _out_variable_names=("labelName", "tableName", "errorCode"))
    def GetAffectedLabels(ctx, username, password, groupTypeId, templateRecordIds, clientToken,
                          licensedApplicationId, licensedApplicationModuleId):
        error = login_error(username, password, groupTypeId)
        if error:
            return [], [], error
        with connect() as db:
            rows = db.execute("SELECT label_name, table_name FROM affected_labels WHERE template_id = ?",
                              (int(templateRecordIds or "0"),)).fetchall()
        return [r["label_name"] for r in rows], [r["table_name"] for r in rows], 0

    @rpc(*args_of(LOGIN, [("templateRecordId", Integer32), ("checkOut", Boolean)], CLIENT),
         _returns=(ByteArray, Unicode, Integer32),
         _out_variable_names=("DownloadTemplateResult", "templateFileName", "errorCode"))
    def DownloadTemplate(ctx, username, password, groupTypeId, templateRecordId, checkOut, clientToken,
                         licensedApplicationId, licensedApplicationModuleId):
        error = login_error(username, password, groupTypeId)
        if error:
            return None, None, error
        with connect() as db:
            row = db.execute("SELECT * FROM templates WHERE id = ?", (templateRecordId,)).fetchone()
            if row is None:
                return None, None, 999
            if checkOut:
                if row["bin_id"] != 1:
                    return None, None, NOT_IN_WORK_IN_PROGRESS
                if row["checked_out"]:
                    return None, None, ALREADY_CHECKED_OUT
                db.execute("UPDATE templates SET checked_out = 1 WHERE id = ?", (templateRecordId,))
        return [bytes(row["data"])], row["file_name"], 0

    @rpc(*args_of(LOGIN, CLIENT), _returns=(Array(Unicode), Array(Integer32), Integer32),
         _out_variable_names=("binName", "binId", "errorCode"))
    def GetTemplateRevisableBins(ctx, username, password, groupTypeId, clientToken, licensedApplicationId,
                                 licensedApplicationModuleId):
        error = login_error(username, password, groupTypeId)
        if error:
            return [], [], error
        with connect() as db:
            rows = db.execute("SELECT id, name FROM bins ORDER BY id").fetchall()
        return [r["name"] for r in rows], [r["id"] for r in rows], 0

    @rpc(*args_of(LOGIN, [("serviceId", Integer32), ("binId", Integer32), ("filterTemplateName", Unicode),
                          ("maxRecords", Integer32)], CLIENT),
         _returns=(Array(Integer32), Array(Unicode), Array(Unicode), Array(Unicode), Array(Unicode), Array(Unicode),
                   Array(Boolean), Integer32),
         _out_variable_names=("templateRecordId", "templateName", "templateFileName", "templateDescription",
                              "postedBy", "status", "isCheckedOut", "errorCode"))
    def GetTemplateList(ctx, username, password, groupTypeId, serviceId, binId, filterTemplateName, maxRecords,
                        clientToken, licensedApplicationId, licensedApplicationModuleId):
        error = login_error(username, password, groupTypeId)
        if error:
            return [], [], [], [], [], [], [], error
        # The filter is an SQL condition on TEMPLATENAME, as the program builds it; it runs on a read-only
        # view of the names alone, so it can reach nothing else of the store.
        with connect() as db:
            rows = db.execute("SELECT * FROM templates WHERE service_id = ? AND bin_id = ? ORDER BY id",
                              (serviceId, binId)).fetchall()
        names = sqlite3.connect(":memory:")
        names.execute("CREATE TABLE t (id INTEGER, TEMPLATENAME TEXT)")
        names.executemany("INSERT INTO t VALUES (?, ?)", [(r["id"], r["name"]) for r in rows])
        names.execute("PRAGMA query_only = 1")
        try:
            kept = {i for (i,) in names.execute("SELECT id FROM t WHERE " + (filterTemplateName or "1=1"))}
        except sqlite3.Error:
            return [], [], [], [], [], [], [], 660
        rows = [r for r in rows if r["id"] in kept][: max(maxRecords or 0, 0)]
        return ([r["id"] for r in rows], [r["name"] for r in rows], [r["file_name"] for r in rows],
                [r["description"] for r in rows], [r["posted_by"] for r in rows], [r["status"] for r in rows],
                [bool(r["checked_out"]) for r in rows], 0)

    @rpc(*args_of(LOGIN, CLIENT, [("templateRecordId", Integer32)]), _returns=(Unicode, Integer32),
         _out_variable_names=("ecoNumber", "errorCode"))
    def CppGetTemplateEcoNumber(ctx, username, password, groupTypeId, clientToken, licensedApplicationId,
                                licensedApplicationModuleId, templateRecordId):
        error = login_error(username, password, groupTypeId)
        if error:
            return None, error
        with connect() as db:
            row = db.execute("SELECT change_order_number FROM templates WHERE id = ?", (templateRecordId,)).fetchone()
        return (row["change_order_number"] if row else None), 0

    @rpc(*args_of(LOGIN, [("templateRecordId", Integer32), ("templateDescription", Unicode),
                          ("templateFileName", Unicode), ("templateBinary", ByteArray), ("asnEmail", Unicode),
                          ("changeOrderNumber", Unicode), ("changeOrderDescription", Unicode),
                          ("checkIn", Boolean)], CLIENT),
         _returns=(Integer32, Integer32), _out_variable_names=("templateId", "errorCode"))
    def ReviseTemplate(ctx, username, password, groupTypeId, templateRecordId, templateDescription,
                       templateFileName, templateBinary, asnEmail, changeOrderNumber, changeOrderDescription,
                       checkIn, clientToken, licensedApplicationId, licensedApplicationModuleId):
        error = login_error(username, password, groupTypeId) or change_order_error(changeOrderNumber)
        if error:
            return -1, error
        with connect() as db:
            changed = db.execute(
                "UPDATE templates SET description = ?, file_name = ?, data = ?, asn_email = ?, "
                "change_order_number = ?, change_order_description = ?, revision = revision + 1 WHERE id = ?",
                (templateDescription or "", templateFileName or "", b"".join(templateBinary or []), asnEmail,
                 changeOrderNumber, changeOrderDescription, templateRecordId)).rowcount
        return (templateRecordId, 0) if changed else (-1, 999)

    @rpc(*args_of(LOGIN, [("serviceId", Integer32), ("templateName", Unicode), ("templateDescription", Unicode),
                          ("templateFileName", Unicode), ("templateBinary", ByteArray), ("asnEmail", Unicode),
                          ("changeOrderNumber", Unicode), ("changeOrderDescription", Unicode)], CLIENT),
         _returns=(Integer32, Integer32), _out_variable_names=("templateId", "errorCode"))
    def UploadTemplate(ctx, username, password, groupTypeId, serviceId, templateName, templateDescription,
                       templateFileName, templateBinary, asnEmail, changeOrderNumber, changeOrderDescription,
                       clientToken, licensedApplicationId, licensedApplicationModuleId):
        error = login_error(username, password, groupTypeId)
        if error:
            return -1, error
        with connect() as db:
            if db.execute("SELECT 1 FROM templates WHERE upper(name) = upper(?)", (templateName or "",)).fetchone():
                return -1, NAME_EXISTS
        error = change_order_error(changeOrderNumber)
        if error:
            return -1, error
        with connect() as db:
            cursor = db.execute(
                "INSERT INTO templates (service_id, bin_id, name, file_name, description, posted_by, status, data, "
                "asn_email, change_order_number, change_order_description) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                (serviceId, templateName or "", templateFileName or "", templateDescription or "", username,
                 "Draft", b"".join(templateBinary or []), asnEmail, changeOrderNumber, changeOrderDescription))
        return cursor.lastrowid, 0


class CommonService(Service):
    @rpc(*args_of(LOGIN, [("sourceType", Integer32), ("getCompliantOnly", Boolean)]),
         _returns=(Array(Integer32), Array(Unicode), Integer32), _out_variable_names=("Ids", "Names", "errorCode"))
    def CppGetServices(ctx, username, password, groupTypeId, sourceType, getCompliantOnly):
        error = login_error(username, password, groupTypeId)
        if error:
            return [], [], error
        with connect() as db:
            rows = db.execute("SELECT id, name FROM services ORDER BY id").fetchall()
        return [r["id"] for r in rows], [r["name"] for r in rows], 0


class LabelService(Service):
    @rpc(*args_of(LOGIN, CLIENT), _returns=(Unicode, Integer32),
         _out_variable_names=("GetDestinationLanguageGroupsResult", "errorCode"))
    def GetDestinationLanguageGroups(ctx, username, password, groupTypeId, clientToken, licensedApplicationId,
                                     licensedApplicationModuleId):
        # The layer names need no login (the program sends an empty one with group type 1).
        with connect() as db:
            rows = db.execute("SELECT name FROM layers ORDER BY position").fetchall()
        from xml.sax.saxutils import quoteattr
        return "<Layers>" + "".join("<Layer name=%s/>" % quoteattr(r["name"]) for r in rows) + "</Layers>", 0


class ChangeTrackingService(Service):
    @rpc(*args_of(LOGIN, CLIENT), _returns=(Array(Unicode), Array(Unicode), Integer32),
         _out_variable_names=("settingNames", "settingValues", "errorCode"))
    def CppGetTemplateSettings(ctx, username, password, groupTypeId, clientToken, licensedApplicationId,
                               licensedApplicationModuleId):
        error = login_error(username, password, groupTypeId)
        if error:
            return [], [], error
        names = ["TrackingConfiguration", "ChangeOrderPrefix", "ChangeOrderSuffix", "ChangeOrderDescriptionIsRequired"]
        return names, [setting(n) for n in names], 0

    @rpc(_returns=Boolean, _out_variable_name="TemplateChangeOrderIsEnabledResult")
    def TemplateChangeOrderIsEnabled(ctx):
        return setting("ChangeOrderIsEnabled").lower() == "true"

    @rpc(_returns=(Unicode, Unicode, Integer32),
         _out_variable_names=("chgOrderNumberFieldName", "chgOrderDescriptionFieldName", "errorCode"))
    def GetChgOrderNumberAndDescriptionFieldNames(ctx):
        return setting("ChgOrderNumberFieldName"), setting("ChgOrderDescriptionFieldName"), 0


def build_application(namespace):
    def soap(service, name):
        return WsgiApplication(Application([service], tns=namespace, name=name,
                                           in_protocol=Soap11(validator="lxml"), out_protocol=Soap11()))

    return WsgiMounter({
        "TemplateSvc.asmx": soap(TemplateService, "TemplateSvc"),
        "CommonSvc.asmx": soap(CommonService, "CommonSvc"),
        "LabelSvc.asmx": soap(LabelService, "LabelSvc"),
        "ChangeTrackingWebService.asmx": soap(ChangeTrackingService, "ChangeTrackingWebService"),
    })


class QuietHandler(WSGIRequestHandler):
    def log_message(self, *args):
        pass  # requests carry the encoded password; nothing of them is logged


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8631)
    parser.add_argument("--database", default=os.path.join(os.getcwd(), "orvane-workflow.sqlite"))
    parser.add_argument("--namespace", default=DEFAULT_NAMESPACE)
    parser.add_argument("--password", default="label", help="the password of the user designer in a new store")
    options = parser.parse_args()
    logging.basicConfig(level=logging.ERROR)
    open_store(options.database, options.password)
    server = make_server("127.0.0.1", options.port, build_application(options.namespace),
                         handler_class=QuietHandler)
    print("listening on http://127.0.0.1:%d/" % server.server_port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
