function v = forget_all(v, how)
% Gives v back after running how: 'caller:<command>' runs the command in the caller's workspace;
% anything else runs in a function of its own.
if strncmp(how, 'caller:', 7)
    evalin('caller', how(8:end));
elseif ~isempty(how)
    drop(how);
end
end

function drop(how)
eval(how);
end
