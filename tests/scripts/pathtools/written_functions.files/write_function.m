function write_function(name, value)
% Writes name.m into the current folder: a function of any inputs that gives value.
f = fopen([name '.m'], 'w');
fprintf(f, 'function r = %s(varargin)\nr = %d;\nend\n', name, value);
fclose(f);
end
