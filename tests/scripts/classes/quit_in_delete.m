% quit inside a delete method ends the run as it does anywhere else: it is no failure of the
% method (no warning), and nothing after it runs, not even inside a try block.
q = Quitter('a');
disp('before')
try
    q = 1;
    disp('not reached in the try block')
catch
    disp('not caught')
end
disp('not reached')
