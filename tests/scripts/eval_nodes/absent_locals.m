% Locals of a function do not outlive their call: in the next call of the same function a name
% its last call assigned is not a variable (who, exist, eval, evalin, reads, clear), a function of
% that name is called, and a store into it starts from nothing.

% A local and a local named like a builtin, present in every other call.
for k = [1 0 2 0]
  disp(sometimes(k))
end

% eval, evalin and assignin in calls with and without the local.
for k = [3 0 4 0]
  disp(evalread(k))
end

% A method and a local function, called with and without their locals.
a = Acc;
for k = [1 0 3 0]
  disp(a.step(k))
end
disp(viasub([2 1 3 0 5]))

% A script run from functions sets a variable of the frame it runs in.
disp([scripted(1) scripted(0) scripted2() scripted(1) scripted2() scripted(0)])
setq
setq
disp(q)
disp([scripted(1) scripted2() scripted(0)])
clear q

% clear in a body that had locals in its last call.
for k = [1 0 1 0]
  disp(clears(k))
end

% Calls that make many new names each.
for k = 1:4
  disp(fresh_names(k, 150))
end
disp(fresh_names(5, 2))
clear unused

% Recursion: each level has its own locals.
disp(deeper(3))
disp(deeper(1))

% Stores of every kind into a local the last call had.
for k = 1:7
  disp(stores(k))
  disp(class(stores(k)))
end

% Handle objects held by locals are deleted at the end of their call.
holders({'one', 'two'})
disp('after first')
holders({'three'})
disp('after second')
holders({})
disp('after third')

% Anonymous handles keep their own copy; a nested function's handle keeps its frame.
f1 = keeper(1);
f2 = keeper(2);
g = keeper(0);
disp([f1() f2() g()])
f3 = keeper(3);
disp([f1() f2() f3() g()])

% Persistent and global variables beside a local that comes and goes.
global G
G = 0;
for k = 1:4
  disp(counter(k))
end
clear global G

% A failed call leaves none of its locals to the next one.
for k = [1 2 1 2]
  try
    disp(failing(k))
  catch e
    disp(e)
  end
end

% Outputs and varargout set in some calls only.
[p, q, s] = outputs(1, 2, 3);
disp([p q s])
try
  [p, q] = outputs(1);
catch e
  disp(e)
end
p = outputs(5);
disp(p)
try
  p = outputs();
catch e
  disp(e)
end
[p, q, s, t] = outputs(1, 2, 3, 4);
disp([p q s t])

% The recursion limit, then an ordinary call of the same function.
try
  endless(1);
catch e
  disp(e)
end
disp(deeper(1))
