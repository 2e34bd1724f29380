#!/usr/bin/python3
"""A screen reader's view of the game, read over AT-SPI as Orca reads it.

Finds the application of process PID on the accessibility bus, then its board
(the object named BOARD), and prints one line per board item as JSON: its
name, description, text (Text interface) and number (Value interface). With
--listen, it first registers for the events a screen reader hears, prints
"listening", and then prints each event of the board's items (as JSON with
"event" set) until it has seen one whose item reads WAIT_FOR, or until its
time is up; the items are printed after that.

Usage: atspi_client.py PID BOARD [--listen WAIT_FOR]
"""
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The longest the client waits for the application or an event: a bound, so
# that a broken bridge fails the test instead of hanging it.
WAIT_MS = 30000


def find_app(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find_named(node, name, depth=0):
    if node is None or depth > 12:
        return None
    if node.get_name() == name:
        return node
    for i in range(node.get_child_count()):
        found = find_named(node.get_child_at_index(i), name, depth + 1)
        if found is not None:
            return found
    return None


def describe(item):
    line = {"name": item.get_name(), "description": item.get_description(), "role": item.get_role_name()}
    interfaces = item.get_interfaces()
    if "Text" in interfaces:
        line["text"] = Atspi.Text.get_text(item, 0, -1)
    if "Value" in interfaces:
        line["number"] = Atspi.Value.get_current_value(item)
    return line


def main():
    pid, board_name = int(sys.argv[1]), sys.argv[2]
    wait_for = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--listen" else None

    loop = GLib.MainLoop()
    app = None
    board = None

    def look():
        nonlocal app, board
        app = app or find_app(pid)
        board = find_named(app, board_name) if app is not None else None
        if board is None:
            return True  # again
        loop.quit()
        return False

    GLib.timeout_add(100, look)
    GLib.timeout_add(WAIT_MS, loop.quit)
    loop.run()
    if board is None:
        print(json.dumps({"error": "no application %d with a board named %r on the bus" % (pid, board_name)}))
        return 2

    if wait_for is not None:
        seen = {"done": False}

        def on_event(event):
            source = event.source
            try:
                if source.get_parent() is None or source.get_parent().get_name() != board_name:
                    return
                line = describe(source)
            except GLib.Error:
                return
            line["event"] = event.type
            print(json.dumps(line, ensure_ascii=False), flush=True)
            if line["description"] == wait_for and not seen["done"]:
                seen["done"] = True
                loop.quit()

        listener = Atspi.EventListener.new(on_event)
        for kind in ("object:property-change:accessible-description", "object:property-change:accessible-value",
                     "object:state-changed:focused"):
            listener.register(kind)
        # The registry tells the application of a new listener before it
        # answers; one call to the application after that returns only once
        # the application has taken the news in, so no event is lost.
        board.get_child_at_index(0).get_description()
        print("listening", flush=True)
        GLib.timeout_add(WAIT_MS, loop.quit)
        loop.run()

    for i in range(board.get_child_count()):
        print(json.dumps(describe(board.get_child_at_index(i)), ensure_ascii=False), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
