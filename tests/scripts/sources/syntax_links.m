% A syntax error in a function file below a folder whose name holds a markup character.
cd('odd&dir')
broken(1)
