% Text run in the caller's workspace acts on that workspace: who lists it and clear removes
% from it, whether the text is written in place or held in a variable.
outer_ws
x = 10;
y = 20;
evalin('base', 'clear x');
who
