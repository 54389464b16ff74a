function n = other_tally()
    n = step();
end

function n = step()
    persistent count
    if isempty(count), count = 0; end
    count = count + 1;
    n = count;
end
