% Frames kept between calls of one definition: nothing of one call reaches the next, and an
% argument is let go when its call ends.

% A handle passed in is released at the end of the call, not at the next call.
h = Tracked('a');
disp(touch(h))
clear h
disp('after clear')
disp(touch(Tracked('bc')))
disp('after temporary')
% Also one the call shares with the caller (here through feval), through two calls.
names = {'fa', 'fb'};
for k = 1:2
  h = Tracked(names{k});
  disp(feval(@touch, h))
  clear h
  disp('after feval')
end

% nargin kept by the caller is not overwritten by the next call.
c1 = countin(1, 2);
c2 = countin(1);
c3 = countin();
disp([c1 c2 c3])

% Handles made in the body keep their own argument.
f1 = capture(10);
f2 = capture(20);
disp([f1() f2()])

% A call that fails leaves the next call sound.
r = [];
for x = [3 -1 4 -2 5]
  try
    r(end + 1) = negerr(x);
  catch e
    disp(e);
  end
end
disp(r)

% Persistent variables survive the call, arguments do not.
disp([ticks(1) ticks(2) ticks(3)])

% A function file changed between calls runs its new text.
d = fullfile(pwd, 'changing_dir');
mkdir(d);
fid = fopen(fullfile(d, 'changing.m'), 'w');
fprintf(fid, 'function r = changing(x)\n  r = x + 1;\nend\n');
fclose(fid);
addpath(d);
disp(changing(1))
pause(0.05);
fid = fopen(fullfile(d, 'changing.m'), 'w');
fprintf(fid, 'function r = changing(x, y)\n  r = x * 100 + nargin;\nend\n');
fclose(fid);
disp(changing(1))
rmpath(d);
rmdir(d, 's');
