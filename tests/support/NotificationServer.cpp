// A desktop notification server for tests, on the session bus it finds in
// DBUS_SESSION_BUS_ADDRESS: owns org.freedesktop.Notifications and shows
// nothing, but prints "ready" once it owns the name, then one line per
// notification received, its fields separated by tabs:
//   app name, summary, body, icon, urgency (0 low, 1 normal, 2 critical), timeout (ms)
// It ends when its standard input closes or its bus goes away.
#include <gio/gio.h>

#include <cstdio>

namespace {

// Introspection data for the one interface served: Notify takes app name, replaced id, icon,
// summary, body, actions, hints and timeout in that order and returns an id; main registers only
// interfaces[0] of it.
const char* const Interface = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/> <arg type="u" direction="in"/>
      <arg type="s" direction="in"/> <arg type="s" direction="in"/>
      <arg type="s" direction="in"/> <arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/> <arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/> <arg type="s" direction="out"/>
      <arg type="s" direction="out"/> <arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/> <arg type="u"/></signal>
  </interface>
</node>)";

// Last id handed out by Notify; the replaced id is never read, so every call gets a fresh one,
// counting from 1.
guint lastId = 0;

void Call(GDBusConnection*, const char*, const char*, const char*, const char* method,
          GVariant* parameters, GDBusMethodInvocation* invocation, gpointer)
{
    if (g_str_equal(method, "Notify")) {
        const char *app, *icon, *summary, *body;
        guint32 replaces;
        gint32 timeout;
        GVariant *actions, *hints;
        // The "&s" strings are borrowed from parameters without copying, while "@" gives new
        // references to actions and hints, released below; icon comes before summary here, so
        // printf puts the fields in the printed order.
        g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body,
                      &actions, &hints, &timeout);
        // Stays normal when the hints have no byte entry "urgency", since g_variant_lookup then
        // leaves it unchanged.
        guchar urgency = 1;
        g_variant_lookup(hints, "urgency", "y", &urgency);
        std::printf("%s\t%s\t%s\t%s\t%u\t%d\n", app, summary, body, icon, urgency, timeout);
        // Flushed at once so a test reading through a pipe gets each line as soon as it is
        // printed.
        std::fflush(stdout);
        g_variant_unref(actions);
        g_variant_unref(hints);
        // Pre-increment: the first notification gets id 1.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++lastId));
    } else if (g_str_equal(method, "GetCapabilities")) {
        const char* capabilities[] = {"body", nullptr};
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
    } else if (g_str_equal(method, "GetServerInformation")) {
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(ssss)", "test notifications", "kestrilon", "1", "1.2"));
    } else {
        // CloseNotification and any other method get an empty reply; no NotificationClosed signal
        // is ever emitted.
        g_dbus_method_invocation_return_value(invocation, g_variant_new_tuple(nullptr, 0));
    }
}

void Acquired(GDBusConnection*, const char*, gpointer)
{
    std::printf("ready\n");
    std::fflush(stdout);
}

void Lost(GDBusConnection*, const char*, gpointer loop)
{
    // Called when the name cannot be owned or is taken away; ending the loop ends main.
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

gboolean InputClosed(GIOChannel*, GIOCondition, gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

} // namespace

int main()
{
    GMainLoop* loop = g_main_loop_new(nullptr, false);
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "no session bus: %s\n", error->message);
        return 1;
    }
    // The process exits by itself when the session bus connection closes.
    g_dbus_connection_set_exit_on_close(bus, true);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(Interface, nullptr);
    // Only method calls are handled: no property getter or setter.
    const GDBusInterfaceVTable table = {Call, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0],
                                      &table, nullptr, nullptr, nullptr);
    g_bus_own_name_on_connection(bus, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
                                 Acquired, Lost, loop, nullptr);
    GIOChannel* input = g_io_channel_unix_new(0);
    // Readable data counts as well as hang-up or error, so anything written to standard input also
    // ends the server.
    g_io_add_watch(input, GIOCondition(G_IO_HUP | G_IO_IN | G_IO_ERR), InputClosed, loop);
    g_main_loop_run(loop);
    return 0;
}
