// One debug session over the JDK's debugging interface: it listens for the
// program under debug, which connects through the JDK's debug agent, sets the
// breakpoints, steps, and reports pauses and values, speaking a line
// protocol (UTF-8, one message a line, fields separated by tabs; a tab, line
// end or backslash in a field is written \t, \n, \r or \\). Hosted by the
// helper process (DebugHelper.java) on its standard streams, or by the warm
// compile server on a connection of its own.
//
// It reports  listening PORT          then waits for the program, which is
//              started with -agentlib:jdwp=transport=dt_socket,server=n,
//              address=127.0.0.1:PORT,suspend=y
// Commands:    break LINE SOURCE | clear LINE SOURCE | continue | over |
//              into | out | frame N | expand ID START | quit
// Reports:     nojdi | nocode LINE SOURCE | placed LINE STOPLINE SOURCE |
//              ended | error TEXT |
//              pause, frame lines (SOURCE LINE METHOD, innermost first),
//              var lines, end |
//              vars N, var lines, end | children ID, var lines, [more NEXT], end
// A var line:  var ID KIDS NAME TYPE VALUE   (ID 0: nothing to open; KIDS 1:
//              it opens with "expand ID 0").
// The session ends with "ended" when the program has ended, or when its
// input ends or says "quit" (the program, if connected, is let go).
import java.io.BufferedReader;
import java.io.IOException;
import java.io.PrintStream;

final class DebugSession {
  private static final int CHUNK = 100;       // children shown at a time
  private static final int MAX_TEXT = 1000;   // characters of a string shown as a value
  private static final int PREVIEW = 10;      // array elements shown in an array's value
  private static final String[] LIBRARY = {"java.*", "javax.*", "jdk.*", "sun.*", "com.sun.*", "javafx.*"};

  private final PrintStream out;
  private final Runnable ended;  // the host's end: the helper exits, the server hangs up
  private volatile boolean closed;
  private final Object lock = new Object();
  private com.sun.jdi.VirtualMachine vm;
  // Requested breakpoints: source file name -> line -> where they were placed.
  private final java.util.Map<String, java.util.TreeMap<Integer, Placed>> breakpoints = new java.util.HashMap<>();
  private final java.util.Map<String, java.util.List<com.sun.jdi.ReferenceType>> prepared = new java.util.HashMap<>();
  // While paused: the thread, and the values that can be opened by id.
  private com.sun.jdi.ThreadReference pausedThread;
  private final java.util.Map<Integer, com.sun.jdi.ObjectReference> ids = new java.util.HashMap<>();

  private static final class Placed {
    int line = -1;  // the line with code it stops at; -1: none yet
    boolean reportedNoCode;
    final java.util.List<com.sun.jdi.request.BreakpointRequest> requests = new java.util.ArrayList<>();
  }

  DebugSession(PrintStream out, Runnable ended) {
    this.out = out;
    this.ended = ended;
  }

  // Whether this JDK has its debugging interface (module jdk.jdi).
  static boolean available() {
    return ModuleLayer.boot().findModule("jdk.jdi").isPresent();
  }

  // Loads the debugging interface's connectors ahead of a first session.
  static void warmUp() {
    com.sun.jdi.Bootstrap.virtualMachineManager().listeningConnectors();
  }

  // Listens, then serves the commands of `in` until they end or say "quit",
  // or until the program has ended ("ended" is sent and `ended` runs).
  void run(BufferedReader in) throws Exception {
    com.sun.jdi.connect.ListeningConnector connector = null;
    for (com.sun.jdi.connect.ListeningConnector c :
         com.sun.jdi.Bootstrap.virtualMachineManager().listeningConnectors())
      if (c.name().equals("com.sun.jdi.SocketListen")) connector = c;
    if (connector == null) {
      send("error", "no socket connector");
      return;
    }
    java.util.Map<String, com.sun.jdi.connect.Connector.Argument> arguments = connector.defaultArguments();
    arguments.get("localAddress").setValue("127.0.0.1");
    arguments.get("port").setValue("0");
    String address = connector.startListening(arguments);
    final com.sun.jdi.connect.ListeningConnector listener = connector;
    Thread events = new Thread(() -> {
      try {
        com.sun.jdi.VirtualMachine machine = listener.accept(arguments);
        listener.stopListening(arguments);
        attached(machine);
        eventLoop(machine);
      } catch (Exception e) {
        if (!closed) send("error", String.valueOf(e));
      }
      if (!closed) send("ended");
      ended.run();
    }, "debug events");
    events.setDaemon(true);
    events.start();
    send("listening", address.substring(address.lastIndexOf(':') + 1));
    try {
      String line;
      while ((line = in.readLine()) != null && !line.equals("quit")) {
        try {
          command(line);
        } catch (com.sun.jdi.VMDisconnectedException e) {
          // The program has ended; the event thread reports it.
        } catch (Exception e) {
          send("error", String.valueOf(e));
        }
      }
    } catch (IOException e) {
      // the input is gone: the session ends as at its end
    } finally {
      close(listener, arguments);
    }
  }

  // Stops listening and lets a connected program go on undebugged.
  private void close(com.sun.jdi.connect.ListeningConnector listener,
                     java.util.Map<String, com.sun.jdi.connect.Connector.Argument> arguments) {
    closed = true;
    synchronized (lock) {
      if (vm != null) {
        try {
          vm.dispose();
        } catch (com.sun.jdi.VMDisconnectedException e) {
          // already gone
        }
      }
    }
    try {
      listener.stopListening(arguments);
    } catch (Exception e) {
      // stopped already when the program connected
    }
  }

  // ---- commands ----

  private void command(String line) throws Exception {
    String[] words = line.split(" ", 3);
    synchronized (lock) {
      switch (words[0]) {
        case "break" -> addBreakpoint(words[2], Integer.parseInt(words[1]));
        case "clear" -> clearBreakpoint(words[2], Integer.parseInt(words[1]));
        case "continue" -> resume();
        case "over" -> step(com.sun.jdi.request.StepRequest.STEP_OVER);
        case "into" -> step(com.sun.jdi.request.StepRequest.STEP_INTO);
        case "out" -> step(com.sun.jdi.request.StepRequest.STEP_OUT);
        case "frame" -> reportFrame(Integer.parseInt(words[1]));
        case "expand" -> reportChildren(Integer.parseInt(words[1]), Integer.parseInt(words[2]));
        default -> send("error", "unknown command " + words[0]);
      }
    }
  }

  private void addBreakpoint(String source, int line) {
    Placed placed = breakpoints.computeIfAbsent(source, s -> new java.util.TreeMap<>())
                        .computeIfAbsent(line, l -> new Placed());
    if (vm != null) place(source, line, placed);
  }

  private void clearBreakpoint(String source, int line) {
    java.util.TreeMap<Integer, Placed> lines = breakpoints.get(source);
    Placed placed = lines == null ? null : lines.remove(line);
    if (placed != null && vm != null) vm.eventRequestManager().deleteEventRequests(placed.requests);
  }

  private void resume() {
    if (pausedThread == null) return;
    pausedThread = null;
    ids.clear();
    vm.resume();
  }

  private void step(int depth) {
    if (pausedThread == null) return;
    com.sun.jdi.request.EventRequestManager manager = vm.eventRequestManager();
    com.sun.jdi.request.StepRequest request =
        manager.createStepRequest(pausedThread, com.sun.jdi.request.StepRequest.STEP_LINE, depth);
    // Into the user's own code only: the library's classes are stepped over.
    for (String pattern : LIBRARY) request.addClassExclusionFilter(pattern);
    request.addCountFilter(1);
    request.setSuspendPolicy(com.sun.jdi.request.EventRequest.SUSPEND_ALL);
    request.enable();
    resume();
  }

  // ---- breakpoints ----

  private void attached(com.sun.jdi.VirtualMachine machine) {
    synchronized (lock) {
      vm = machine;
      com.sun.jdi.request.ClassPrepareRequest request = vm.eventRequestManager().createClassPrepareRequest();
      for (String pattern : LIBRARY) request.addClassExclusionFilter(pattern);
      request.setSuspendPolicy(com.sun.jdi.request.EventRequest.SUSPEND_EVENT_THREAD);
      request.enable();
    }
  }

  private void classPrepared(com.sun.jdi.ReferenceType type) {
    String source;
    try {
      source = type.sourceName();
    } catch (com.sun.jdi.AbsentInformationException e) {
      return;
    }
    prepared.computeIfAbsent(source, s -> new java.util.ArrayList<>()).add(type);
    java.util.TreeMap<Integer, Placed> lines = breakpoints.get(source);
    if (lines != null)
      for (java.util.Map.Entry<Integer, Placed> entry : lines.entrySet()) place(source, entry.getKey(), entry.getValue());
  }

  // Places the breakpoint of `line` on the first line at or after it that
  // has code in the classes of `source` loaded so far; a class loaded later
  // may offer a nearer one.
  private void place(String source, int line, Placed placed) {
    java.util.List<com.sun.jdi.ReferenceType> types = prepared.get(source);
    if (types == null) return;
    int best = Integer.MAX_VALUE;
    for (com.sun.jdi.ReferenceType type : types) {
      try {
        for (com.sun.jdi.Location location : type.allLineLocations())
          if (location.lineNumber() >= line && location.lineNumber() < best) best = location.lineNumber();
      } catch (com.sun.jdi.AbsentInformationException e) {
        // compiled without line numbers: nothing to place here
      }
    }
    com.sun.jdi.request.EventRequestManager manager = vm.eventRequestManager();
    if (best == Integer.MAX_VALUE) {
      if (!placed.reportedNoCode) send("nocode", String.valueOf(line), source);
      placed.reportedNoCode = true;
      return;
    }
    manager.deleteEventRequests(placed.requests);
    placed.requests.clear();
    boolean moved = placed.line != best;
    placed.line = best;
    for (com.sun.jdi.ReferenceType type : types) {
      try {
        for (com.sun.jdi.Location location : type.locationsOfLine(best)) {
          com.sun.jdi.request.BreakpointRequest request = manager.createBreakpointRequest(location);
          request.setSuspendPolicy(com.sun.jdi.request.EventRequest.SUSPEND_ALL);
          request.enable();
          placed.requests.add(request);
        }
      } catch (com.sun.jdi.AbsentInformationException e) {
        // as above
      }
    }
    if (moved) send("placed", String.valueOf(line), String.valueOf(best), source);
  }

  // ---- events ----

  private void eventLoop(com.sun.jdi.VirtualMachine machine) throws InterruptedException {
    com.sun.jdi.event.EventQueue queue = machine.eventQueue();
    while (true) {
      com.sun.jdi.event.EventSet set = queue.remove();
      com.sun.jdi.ThreadReference pauseIn = null;
      for (com.sun.jdi.event.Event event : set) {
        if (event instanceof com.sun.jdi.event.VMDeathEvent || event instanceof com.sun.jdi.event.VMDisconnectEvent)
          return;
        if (event instanceof com.sun.jdi.event.ClassPrepareEvent prepare)
          synchronized (lock) {
            classPrepared(prepare.referenceType());
          }
        if (event instanceof com.sun.jdi.event.BreakpointEvent || event instanceof com.sun.jdi.event.StepEvent)
          pauseIn = ((com.sun.jdi.event.LocatableEvent) event).thread();
      }
      if (pauseIn == null) {
        set.resume();
        continue;
      }
      synchronized (lock) {
        com.sun.jdi.request.EventRequestManager manager = machine.eventRequestManager();
        manager.deleteEventRequests(manager.stepRequests());  // a breakpoint may end a step early
        pausedThread = pauseIn;
        ids.clear();
        reportPause();
      }
    }
  }

  // ---- reports ----

  private void reportPause() {
    try {
      StringBuilder block = new StringBuilder("pause\n");
      for (com.sun.jdi.StackFrame frame : pausedThread.frames()) {
        com.sun.jdi.Location location = frame.location();
        String source;
        try {
          source = location.sourceName();
        } catch (com.sun.jdi.AbsentInformationException e) {
          source = "";
        }
        block.append(line("frame", source, String.valueOf(location.lineNumber()),
                          location.declaringType().name() + "." + location.method().name()));
      }
      appendVariables(block, 0);
      block.append("end\n");
      out.print(block);
      out.flush();
    } catch (com.sun.jdi.IncompatibleThreadStateException e) {
      send("error", String.valueOf(e));
    }
  }

  private void reportFrame(int index) throws Exception {
    if (pausedThread == null) return;
    StringBuilder block = new StringBuilder(line("vars", String.valueOf(index)));
    appendVariables(block, index);
    block.append("end\n");
    out.print(block);
    out.flush();
  }

  private void appendVariables(StringBuilder block, int index) throws com.sun.jdi.IncompatibleThreadStateException {
    if (index < 0 || index >= pausedThread.frameCount()) return;
    com.sun.jdi.StackFrame frame = pausedThread.frame(index);
    com.sun.jdi.ObjectReference self = frame.thisObject();
    if (self != null) block.append(variable("this", self.referenceType().name(), self));
    try {
      java.util.List<com.sun.jdi.LocalVariable> locals = frame.visibleVariables();
      java.util.Map<com.sun.jdi.LocalVariable, com.sun.jdi.Value> values = frame.getValues(locals);
      for (com.sun.jdi.LocalVariable local : locals)
        block.append(variable(local.name(), local.typeName(), values.get(local)));
    } catch (com.sun.jdi.AbsentInformationException e) {
      // no local variable table (compiled without -g)
    }
  }

  private void reportChildren(int id, int start) {
    com.sun.jdi.ObjectReference object = ids.get(id);
    if (object == null) return;
    StringBuilder block = new StringBuilder(line("children", String.valueOf(id)));
    int total = 0;
    if (object instanceof com.sun.jdi.ArrayReference array) {
      total = array.length();
      int end = Math.min(total, start + CHUNK);
      if (start < end) {
        java.util.List<com.sun.jdi.Value> values = array.getValues(start, end - start);
        String type = array.referenceType().name();
        String element = type.endsWith("[]") ? type.substring(0, type.length() - 2) : type;
        for (int i = start; i < end; ++i) block.append(variable("[" + i + "]", element, values.get(i - start)));
      }
    } else if (object instanceof com.sun.jdi.StringReference string) {
      String text = string.value();
      total = text.length();
      for (int i = start; i < Math.min(total, start + CHUNK); ++i)
        block.append(line("var", "0", "0", "[" + i + "]", "char", "'" + text.charAt(i) + "'"));
    } else {
      java.util.List<com.sun.jdi.Field> fields = new java.util.ArrayList<>();
      for (com.sun.jdi.Field field : object.referenceType().allFields())
        if (!field.isStatic()) fields.add(field);
      total = fields.size();
      for (int i = start; i < Math.min(total, start + CHUNK); ++i) {
        com.sun.jdi.Field field = fields.get(i);
        block.append(variable(field.name(), field.typeName(), object.getValue(field)));
      }
    }
    if (start + CHUNK < total) block.append(line("more", String.valueOf(start + CHUNK)));
    block.append("end\n");
    out.print(block);
    out.flush();
  }

  // java.lang's names without their package: String, Integer[].
  private static String shortType(String type) {
    return type.startsWith("java.lang.") && type.indexOf('.', 10) < 0 ? type.substring(10) : type;
  }

  private String variable(String name, String type, com.sun.jdi.Value value) {
    type = shortType(type);
    String kids = "0";
    String id = "0";
    if (value instanceof com.sun.jdi.ObjectReference object && hasChildren(object)) {
      kids = "1";
      id = String.valueOf(ids.size() + 1);
      ids.put(ids.size() + 1, object);
    }
    return line("var", id, kids, name, type, describe(value));
  }

  private static boolean hasChildren(com.sun.jdi.ObjectReference object) {
    if (object instanceof com.sun.jdi.ArrayReference array) return array.length() > 0;
    if (object instanceof com.sun.jdi.StringReference string) return !string.value().isEmpty();
    if (boxed(object) != null) return false;
    for (com.sun.jdi.Field field : object.referenceType().allFields())
      if (!field.isStatic()) return true;
    return false;
  }

  // The value of a boxed number, character or truth value, else null.
  private static com.sun.jdi.Value boxed(com.sun.jdi.ObjectReference object) {
    String type = object.referenceType().name();
    if (!type.startsWith("java.lang.")) return null;
    switch (type.substring(10)) {
      case "Integer", "Long", "Short", "Byte", "Double", "Float", "Character", "Boolean": {
        com.sun.jdi.Field field = object.referenceType().fieldByName("value");
        return field == null ? null : object.getValue(field);
      }
      default:
        return null;
    }
  }

  private static String describe(com.sun.jdi.Value value) {
    if (value == null) return "null";
    if (value instanceof com.sun.jdi.CharValue c) return "'" + c.value() + "'";
    if (value instanceof com.sun.jdi.PrimitiveValue) return value.toString();
    if (value instanceof com.sun.jdi.StringReference string) {
      String text = string.value();
      return "\"" + (text.length() > MAX_TEXT ? text.substring(0, MAX_TEXT) + "…" : text) + "\"";
    }
    if (value instanceof com.sun.jdi.ArrayReference array) {
      StringBuilder preview = new StringBuilder("{");
      int shown = Math.min(array.length(), PREVIEW);
      java.util.List<com.sun.jdi.Value> values = shown > 0 ? array.getValues(0, shown) : java.util.List.of();
      for (int i = 0; i < shown; ++i) preview.append(i > 0 ? ", " : "").append(describe(values.get(i)));
      if (array.length() > shown) preview.append(", …");
      String type = shortType(array.referenceType().name());
      return type.substring(0, type.indexOf('[')) + "[" + array.length() + "] " + preview.append('}');
    }
    com.sun.jdi.ObjectReference object = (com.sun.jdi.ObjectReference) value;
    com.sun.jdi.Value inner = boxed(object);
    if (inner != null) return describe(inner);
    String type = object.referenceType().name();
    return type.substring(type.lastIndexOf('.') + 1) + " (id=" + object.uniqueID() + ")";
  }

  // ---- output ----

  private static String escape(String field) {
    StringBuilder escaped = new StringBuilder(field.length());
    for (char c : field.toCharArray()) {
      switch (c) {
        case '\\' -> escaped.append("\\\\");
        case '\t' -> escaped.append("\\t");
        case '\n' -> escaped.append("\\n");
        case '\r' -> escaped.append("\\r");
        default -> escaped.append(c);
      }
    }
    return escaped.toString();
  }

  private static String line(String kind, String... fields) {
    StringBuilder line = new StringBuilder(kind);
    for (String field : fields) line.append('\t').append(escape(field));
    return line.append('\n').toString();
  }

  private void send(String kind, String... fields) {
    synchronized (out) {
      out.print(line(kind, fields));
      out.flush();
    }
  }
}
