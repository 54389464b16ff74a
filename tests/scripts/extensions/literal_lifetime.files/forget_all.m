function v = forget_all(v, how)
% Gives v back after dropping what may hold the calling statement: 'rewrite' writes literal_site.m
% anew with other literals and clears the functions; anything else is run as a command.
if strcmp(how, 'rewrite')
    f = fopen('literal_site.m', 'w');
    fprintf(f, 'function y = literal_site(k, how)\ny = accum_naive(1, forget_all(k, how), 2);\nend\n');
    fclose(f);
    clear functions
elseif ~isempty(how)
    drop(how);
end
end

function drop(how)
eval(how);
end
