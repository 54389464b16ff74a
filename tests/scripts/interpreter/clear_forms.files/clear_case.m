function clear_case(form)
    global G
    G = 7;
    v = 1;
    tally(); other_tally();
    % The clear may take form and every other local: what follows uses none made before it.
    fprintf('%-26s ', form);
    eval(form);
    bound = exist('G', 'var');
    after = [tally(), other_tally()];
    global G
    fprintf('v:%d G bound:%d G:%-3s tally:%d other:%d\n', exist('v', 'var'), bound, mat2str(G), after(1), after(2));
end
