% Start-up script of the installation: runs once in the base workspace when Zelvara starts.
