#!/usr/bin/python3
"""Starts Orca as /usr/bin/orca does, less its hunt for other instances: that one kills
(--replace) or gives way to every process named orca of the same user, machine-wide,
whereas this one lives in its own session and must neither end nor meet another test's,
or a user's. Arguments: the settings folder, the debug log."""

import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[2], "w")

from orca import orca  # noqa: E402 (after the debug log, so that loading it is logged)

manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
